#include "support/AppFixture.h"
#include "support/PropertyListFixtures.h"

#include <foundation/Files.h>
#include <foundation/Limits.h>
#include <foundation/PropertyList.h>
#include <foundation/URL.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sys/stat.h>

using namespace foundation;
using namespace testing_support;

namespace {

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(FilesTest, OnlyRegularFilesWithinTheLimitAreRead) {
    TemporaryFolder folder;
    auto at = [&](const char* name) { return (folder.path() / name).string(); };
    std::ofstream(at("small")) << "bytes";
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    std::ofstream(at("sparse")).close();
    std::filesystem::resize_file(at("sparse"), limits::kMaxReadBytes + 1); // no blocks on disk
    std::filesystem::create_symlink("/dev/zero", at("zero"));
    std::filesystem::create_directory(at("folder"));
    struct Case {
        const char* name;
        std::string path;
        int error;
    } cases[] = {
        {"a small file", at("small"), 0},
        {"nothing there", at("missing"), ENOENT},
        {"a named pipe nobody writes to", at("pipe"), EINVAL},
        {"a file past the size limit", at("sparse"), EFBIG},
        {"a link to an endless device", at("zero"), EINVAL},
        {"a folder", at("folder"), EISDIR},
        {"a NUL in the name", at("small") + std::string(1, '\0') + "x", EINVAL},
        {"a name too long for the file system", at("small") + std::string(300, 'x'), ENAMETOOLONG},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto contents = readRegularFile(c.path);
        EXPECT_EQ(contents.error, c.error) << contents.problem;
        EXPECT_EQ(contents.bytes.has_value(), c.error == 0);
        EXPECT_EQ(contents.problem.empty(), c.error == 0);
    }
    EXPECT_EQ(readFile(at("small")), "bytes");
    EXPECT_EQ(readRegularFile(at("small"), 4).error, EFBIG) << "a smaller limit of the caller's own";
}

TEST(FilesTest, AtomicWritesUseATemporaryOfTheirOwn) {
    TemporaryFolder folder;
    auto file = (folder.path() / "page").string();
    std::ofstream(file + ".tmp") << "another writer's half"; // the name every writer once shared
    EXPECT_TRUE(writeFileAtomically(file, "mine"));
    EXPECT_TRUE(writeFileAtomically(file, "mine again"));
    EXPECT_EQ(readFile(file), "mine again");
    EXPECT_EQ(readFile(file + ".tmp"), "another writer's half");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2)
        << "no temporary is left behind";
    EXPECT_FALSE(writeFileAtomically((folder.path() / "no-such-folder" / "x").string(), "y"));
    EXPECT_EQ(errno, ENOENT);
}

TEST(FilesTest, PropertyListsNestedPastTheLimitAreRefusedBeforeTheyAreRead) {
    const int limit = limits::kMaxNestingDepth;
    struct Case {
        const char* name;
        std::string bytes;
        std::string refusal; // empty: read
    } cases[] = {
        {"XML at the limit", xmlArrays(limit), ""},
        {"XML one past", xmlArrays(limit + 1), "nested deeper than 512 levels"},
        {"XML 100,000 deep", xmlArrays(100'000), "nested deeper than"},
        {"XML dictionaries one past", xmlDictionaries(limit + 1), "nested deeper than"},
        {"XML with closing tags hidden in a comment",
         xmlPropertyList(repeat("<array>", 300) + "<!--" + repeat("</array>", 300) + "-->" +
                         repeat("<array>", limit + 1 - 300) + repeat("</array>", limit + 1)),
         "nested deeper than"},
        {"binary at the limit", binaryArrays(limit), ""},
        {"binary one past", binaryArrays(limit + 1), "nested deeper than 512 levels"},
        {"binary 100,000 deep", binaryArrays(100'000), "nested deeper than"},
        {"binary 40,000 deep", binaryArrays(40'000), "nested deeper than"},
        {"binary sharing one object 2^40 times", binaryShared(40), "holds more than 1000000 objects"},
        {"binary containing itself", binaryCycle(), "contains itself"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = parsePropertyList(c.bytes);
        if (c.refusal.empty()) {
            ASSERT_TRUE(parsed.value) << parsed.error;
            int depth = 1;
            for (auto* v = &*parsed.value; !v->empty(); v = &v->front())
                ++depth;
            EXPECT_EQ(depth, limit);
        } else {
            EXPECT_FALSE(parsed.value);
            EXPECT_NE(parsed.error.find(c.refusal), std::string::npos) << parsed.error;
        }
    }
}

TEST(FilesTest, FileURLsAreAbsoluteAndPercentEncoded) {
    auto url = URL::fileURLWithPath("/tmp/a b/中#?%.html");
    EXPECT_EQ(url.absoluteString(), "file:///tmp/a%20b/%E4%B8%AD%23%3F%25.html");
    EXPECT_TRUE(URL::withString(url.absoluteString())) << "it parses as the text of a URL";
    EXPECT_EQ(url.path(), "/tmp/a b/中#?%.html");
    auto relative = URL::fileURLWithPath("bundle/www/index.html");
    EXPECT_EQ(relative.path(), (std::filesystem::current_path() / "bundle/www/index.html").string())
        << "a relative path is taken from the working folder, its first folder never read as a host";
}

} // namespace
