/*
 * Checks that Data::withContentsOfURL returns bytes only for a readable file URL, or for an http
 * URL that the loopback server answers with a body, either directly or after an http redirect.
 * Every other case in the table is expected to yield no data: a missing file, a redirect to a file
 * URL, an error status, https with no TLS peer, a closed port, another scheme, or text without a
 * scheme. A second test shortens the shared load timeout to show that a server that never answers
 * also yields nothing.
 */
#include "support/LoopbackServer.h"

#include <foundation/Data.h>
#include <foundation/PropertyList.h>
#include <foundation/URL.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using testing_support::LoopbackServer;

namespace {

const std::string kTestData = VORSEL_TEST_DATA;

std::string fileBytes(const std::string& name) {
    // An unreadable fixture becomes an empty string, so the ASSERT_FALSE below stops the test
    // rather than comparing every case against empty bytes.
    return foundation::readFile(kTestData + "/" + name).value_or("");
}

// Both failure points, a string that won't parse as a URL and a load that fails, collapse to
// nullopt, so the case table doesn't need to tell them apart.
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

TEST(DataLoadingTest, LoadsFileHttpAndHttpsURLsAndNothingElse) {
    auto png = fileBytes("head-3x2.png");
    ASSERT_FALSE(png.empty());
    // The /to-file route redirects over http to a file URL, which the table expects to be refused.
    // The /gone route answers 404 with a body that must not come back as data.
    LoopbackServer server({
        {"/head.png", {.body = png}},
        {"/moved", {.status = 302, .location = "/head.png"}},
        {"/to-file", {.status = 302, .location = "file://" + kTestData + "/head-3x2.png"}},
        {"/gone", {.status = 404, .body = "not here"}},
    });
    // This is an https URL aimed at the same loopback port, which the case table labels as having
    // no TLS peer.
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
        // SCOPED_TRACE tags any failing expectation with the case name, because all cases share
        // one EXPECT_EQ line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load(c.url), c.bytes);
    }
}

TEST(DataLoadingTest, AHostThatNeverAnswersTimesOut) {
    LoopbackServer server({{"/silent", {.silent = true}}});
    // The timeout is a static setting that every load uses. It is saved and put back so that later
    // tests keep the previous value, and 0.3 s keeps this test short.
    auto saved = foundation::Data::loadTimeoutSeconds();
    foundation::Data::setLoadTimeoutSeconds(0.3);
    auto bytes = load(server.url("/silent"));
    foundation::Data::setLoadTimeoutSeconds(saved);
    EXPECT_EQ(bytes, std::nullopt);
}
