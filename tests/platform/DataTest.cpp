/*
 * Tests how Data loads from URLs: which schemes and redirects yield bytes, how a timeout or size
 * limit cuts a load short, and which local files are refused. It also tests hex parsing and the
 * hex description. A loopback server supplies the HTTP answers, and the load helper turns every
 * failure into nullopt, so each case compares a single optional.
 */
#include "support/LoopbackServer.h"

#include "support/AppFixture.h"

#include <foundation/Data.h>
#include <foundation/Limits.h>
#include <foundation/PropertyList.h>
#include <foundation/URL.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>

using testing_support::LoopbackServer;
using testing_support::TemporaryFolder;

namespace {

const std::string kTestData = VORSEL_TEST_DATA;

// Gives an empty string when the file cannot be read, which the first load test rejects through
// ASSERT_FALSE(png.empty()).
std::string fileBytes(const std::string& name) {
    return foundation::readFile(kTestData + "/" + name).value_or("");
}

// A URL that does not parse and a load that fails both give nullopt, so a case cannot tell the two
// apart.
std::optional<std::string> load(const std::string& text) {
    auto url = foundation::URL::withString(text);
    if (!url)
        return std::nullopt;
    auto data = foundation::Data::withContentsOfURL(*url);
    if (!data)
        return std::nullopt;
    return std::string(data->bytes().begin(), data->bytes().end());
}

} // namespace

TEST(DataTest, DescriptionGroupsFourBytes) {
    auto data = foundation::Data::fromHex("0A0b0c0d0e");
    ASSERT_TRUE(data);
    // Hex digits of either case parse, and the description is lowercase in groups of four bytes,
    // so five bytes print as one group of four and a group of one.
    EXPECT_EQ(data->description(), "<0a0b0c0d 0e>");
    // An odd number of digits or a non-hex digit gives no data.
    EXPECT_FALSE(foundation::Data::fromHex("abc"));
    EXPECT_FALSE(foundation::Data::fromHex("zz"));
}

TEST(DataTest, LoadsFileHttpAndHttpsURLsAndNothingElse) {
    auto png = fileBytes("head-3x2.png");
    ASSERT_FALSE(png.empty());
    LoopbackServer server({
        {"/head.png", {.body = png}},
        {"/moved", {.status = 302, .location = "/head.png"}},
        {"/to-file", {.status = 302, .location = "file://" + kTestData + "/head-3x2.png"}},
        {"/gone", {.status = 404, .body = "not here"}},
    });
    // This https URL points at the plain HTTP server, so the handshake finds no TLS peer and the
    // load fails.
    auto https = "https://127.0.0.1:" + std::to_string(server.port()) + "/head.png";
    auto dead = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/head.png";

    struct Case {
        const char* name;
        std::string url;
        std::optional<std::string> bytes;
    } cases[] = {
        {"file", "file://" + kTestData + "/head-3x2.png", png},
        {"file with escapes", "file://" + kTestData + "/head%2D3x2.png", png},
        {"missing file", "file://" + kTestData + "/missing.png", std::nullopt},
        {"http", server.url("/head.png"), png},
        {"http redirect", server.url("/moved"), png},
        {"http redirect to a local file", server.url("/to-file"), std::nullopt},
        {"http error status", server.url("/gone"), std::nullopt},
        {"https without a TLS peer", https, std::nullopt},
        {"nothing listening", dead, std::nullopt},
        {"ftp", "ftp://127.0.0.1/head.png", std::nullopt},
        {"data", "data:image/png;base64,AAAA", std::nullopt},
        {"no scheme", "head-3x2.png", std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the plain file, the escaped file and http (including a redirect to another http
        // path) give the PNG bytes; a redirect to a file URL, an error status, a dead port and any
        // other scheme give nothing.
        EXPECT_EQ(load(c.url), c.bytes);
    }
}

TEST(DataTest, AHostThatNeverAnswersTimesOut) {
    LoopbackServer server({{"/silent", {.silent = true}}});
    auto saved = foundation::Data::loadTimeoutSeconds();
    // The timeout is cut to 0.3 seconds so the silent route fails quickly, and it is put back
    // before the check so later tests keep the usual value.
    foundation::Data::setLoadTimeoutSeconds(0.3);
    auto bytes = load(server.url("/silent"));
    foundation::Data::setLoadTimeoutSeconds(saved);
    EXPECT_EQ(bytes, std::nullopt);
}

TEST(DataTest, LoadsAreBoundedInSizeAndReadOnlyRegularFiles) {
    TemporaryFolder folder;
    auto at = [&](const char* name) { return (folder.path() / name).string(); };
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    std::ofstream(at("large")).close();
    // One byte past the read limit, so only the size check decides the outcome.
    std::filesystem::resize_file(at("large"), foundation::limits::kMaxReadBytes + 1);
    struct Case {
        const char* name;
        std::string url;
    } cases[] = {
        {"an endless device", "file:///dev/zero"},
        {"a named pipe nobody writes to", "file://" + at("pipe")},
        {"a file past the size limit", "file://" + at("large")},
        {"a folder", "file://" + folder.path().string()},
        {"a file of another host", "file://elsewhere" + kTestData + "/head-3x2.png"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load(c.url), std::nullopt);
    }
    // Naming localhost as the host is accepted, unlike any other host.
    EXPECT_EQ(load("file://localhost" + kTestData + "/head-3x2.png"), fileBytes("head-3x2.png"));
}

TEST(DataTest, HttpBodiesAreCappedWhileTheyStream) {
    const std::size_t limit = 1000; // a small limit of the test's own, so that little streams
    LoopbackServer server({{"/endless", {.endless = true}},
                           {"/declared", {.body = std::string(limit + 1, 'x')}},
                           {"/fits", {.body = std::string(limit, 'x')}}});
    auto saved = foundation::Data::loadSizeLimit();
    // With the limit at 1000, a declared body of 1001 bytes fails, a body of exactly 1000 loads,
    // and the endless stream must be dropped.
    foundation::Data::setLoadSizeLimit(limit);
    auto endless = load(server.url("/endless"));
    auto declared = load(server.url("/declared"));
    auto fits = load(server.url("/fits"));
    foundation::Data::setLoadSizeLimit(saved);
    EXPECT_EQ(endless, std::nullopt);
    EXPECT_LT(server.endlessBytesSent(), std::size_t(64) << 20)
        << "the client hung up near the limit, not at the time-out (socket buffers hold the rest)";
    EXPECT_EQ(declared, std::nullopt);
    EXPECT_EQ(fits, std::string(limit, 'x'));
}
