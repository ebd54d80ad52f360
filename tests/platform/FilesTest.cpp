#include "support/AppFixture.h"

#include <foundation/Files.h>
#include <foundation/Limits.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A writer killed before its rename leaves its temporary unlocked; one at work holds the lock.
TEST(FilesTest, OnlyAbandonedTemporariesAreRemoved) {
    TemporaryFolder folder;
    auto at = [&](const char* name) { return (folder.path() / name).string(); };
    struct Case {
        const char* name;
        const char* file;
        bool removed;
    } cases[] = {
        {"left by a killed writer", "page.tmp-Ab12Cd", true},
        {"being written", "page.tmp-Ef34Gh", false},
        {"a finished file", "0123456789abcdef", false},
        {"a name of another kind", "page.tmp-Ab12", false},
        {"a name that only begins like one", "page.tmp-Ab12Cd.bak", false},
    };
    for (auto& c : cases)
        std::ofstream(at(c.file)) << "bytes";
    std::filesystem::create_directory(at("folder.tmp-Ij56Kl"));
    int writer = ::open(at("page.tmp-Ef34Gh").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    EXPECT_EQ(removeAbandonedTemporaries(folder.path()), 1u);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::filesystem::exists(at(c.file)), !c.removed);
    }
    EXPECT_TRUE(std::filesystem::is_directory(at("folder.tmp-Ij56Kl")));
    ::close(writer);
    EXPECT_EQ(removeAbandonedTemporaries(folder.path()), 1u) << "its writer is gone";
}

// A second process writes while this one clears the folder over and over: none of its writes fails.
TEST(FilesTest, ClearingTemporariesNeverBreaksAWriteInProgress) {
    TemporaryFolder folder;
    auto file = (folder.path() / "page").string();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string page(1 << 20, 'p');
        bool all = true;
        for (int i = 0; i < 50; ++i)
            all = writeFileAtomically(file, page) && all;
        ::_exit(all ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0)
        removeAbandonedTemporaries(folder.path());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a write failed";
    EXPECT_EQ(std::filesystem::file_size(file), 1u << 20);
}

} // namespace
