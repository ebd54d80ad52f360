#include "support/AppFixture.h"

#include <foundation/Files.h>
#include <foundation/Limits.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sys/stat.h>

using namespace foundation;
using namespace testing_support;

namespace {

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

} // namespace
