/*
 * Tests the foundation file helpers. Reading accepts only regular files within a size limit and
 * reports an errno and a message otherwise. Atomic writes go through a temporary of the writer's
 * own, emptying a folder never follows links, and making folders also makes the folders above.
 * Removing temporaries spares any file whose writer still holds its lock, and a forked writer
 * shows that this removal does not break a write in progress.
 */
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
    // Resizing without writing makes the file sparse, so passing the limit costs no disk space.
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
    // Error 0 must come with bytes and an empty problem; any other error must come with no bytes
    // and a problem text.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto contents = readRegularFile(c.path);
        EXPECT_EQ(contents.error, c.error) << contents.problem;
        EXPECT_EQ(contents.bytes.has_value(), c.error == 0);
        EXPECT_EQ(contents.problem.empty(), c.error == 0);
    }
    EXPECT_EQ(readFile(at("small")), "bytes");
    // Read whole whatever size the file says it has: larger than a chunk, or 0 as /proc says.
    std::string large(300 * 1024, 'x');
    // The last byte differs from the rest, so a read that drops or repeats a chunk shows up.
    large.back() = 'y';
    std::ofstream(at("large")) << large;
    EXPECT_EQ(readFile(at("large")), large);
    // Files under /proc report a size of 0 yet have content, so the reader must read to the end
    // rather than trust the size.
    auto status = readFile("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Name:"), std::string::npos);
    // Five bytes against a caller limit of 4 give EFBIG.
    EXPECT_EQ(readRegularFile(at("small"), 4).error, EFBIG) << "a smaller limit of the caller's own";
}

TEST(FilesTest, AtomicWritesUseATemporaryOfTheirOwn) {
    TemporaryFolder folder;
    auto file = (folder.path() / "page").string();
    // A file at the plain .tmp name must survive both atomic writes untouched.
    std::ofstream(file + ".tmp") << "another writer's half"; // the name every writer once shared
    EXPECT_TRUE(writeFileAtomically(file, "mine"));
    EXPECT_TRUE(writeFileAtomically(file, "mine again"));
    EXPECT_EQ(readFile(file), "mine again");
    EXPECT_EQ(readFile(file + ".tmp"), "another writer's half");
    // Two entries remain: the page and the older .tmp file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2)
        << "no temporary is left behind";
    // A missing parent folder makes the write fail and leaves ENOENT in errno.
    EXPECT_FALSE(writeFileAtomically((folder.path() / "no-such-folder" / "x").string(), "y"));
    EXPECT_EQ(errno, ENOENT);
}

// Emptying removes links, never what they lead to, and keeps the folder itself.
TEST(FilesTest, EmptyingAFolderRemovesWhatIsInsideAndNothingElse) {
    TemporaryFolder folder;
    auto data = folder.path() / "data", outside = folder.path() / "outside";
    std::filesystem::create_directories(data / "Library" / "Caches" / "nsurlcache");
    std::filesystem::create_directories(outside / "kept");
    std::ofstream(data / "Library" / "Caches" / "nsurlcache" / "0123456789abcdef") << "a page";
    std::ofstream(data / "top") << "a file";
    std::ofstream(outside / "kept" / "file") << "not the folder's";
    // The links lead into the outside folder or to nothing; emptying removes the links themselves
    // and leaves outside as it was.
    std::filesystem::create_directory_symlink(outside, data / "Library" / "to-a-folder");
    std::filesystem::create_symlink(outside / "kept" / "file", data / "to-a-file");
    std::filesystem::create_symlink(data / "nowhere", data / "dangling");
    ASSERT_EQ(::mkfifo((data / "pipe").c_str(), 0600), 0);

    EXPECT_TRUE(emptyFolder(data));
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_TRUE(std::filesystem::is_empty(data));
    EXPECT_EQ(readFile((outside / "kept" / "file").string()), "not the folder's");
    // Emptying a folder that is already empty succeeds.
    EXPECT_TRUE(emptyFolder(data)) << "an empty folder empties";
}

TEST(FilesTest, OnlyAFolderIsEmptied) {
    TemporaryFolder folder;
    auto at = [&](const char* name) { return folder.path() / name; };
    std::filesystem::create_directories(at("folder") / "inside");
    std::ofstream(at("file")) << "bytes";
    std::filesystem::create_directory_symlink(at("folder"), at("link"));
    auto deep = at("deep");
    // Eighty levels of nesting go deeper than emptying goes, which it reports as ENAMETOOLONG.
    for (int level = 0; level < 80; ++level)
        deep /= "d";
    std::filesystem::create_directories(deep);
    struct Case {
        const char* name;
        std::filesystem::path path;
        int error;
    } cases[] = {
        {"nothing there", at("missing"), ENOENT},
        {"a file", at("file"), ENOTDIR},
        {"a link to a folder", at("link"), ENOTDIR}, // not followed, so not a folder
        {"folders deeper than emptying goes", at("deep"), ENAMETOOLONG},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // errno is cleared first, so each check sees the error this call set.
        errno = 0;
        EXPECT_FALSE(emptyFolder(c.path));
        EXPECT_EQ(errno, c.error);
    }
    EXPECT_TRUE(std::filesystem::exists(at("folder") / "inside")) << "a link's folder is left alone";
    EXPECT_EQ(readFile(at("file").string()), "bytes");
}

TEST(FilesTest, FoldersAreMadeWithTheFoldersAboveThem) {
    TemporaryFolder folder;
    std::ofstream(folder.path() / "file") << "bytes";
    struct Case {
        const char* name;
        std::filesystem::path path;
        bool made;
        int error;
    } cases[] = {
        {"three levels", folder.path() / "a" / "b" / "c", true, 0},
        {"one that is there", folder.path() / "a" / "b", false, EEXIST},
        {"beside one made", folder.path() / "a" / "b" / "d" / "", true, 0},
        {"in place of a file", folder.path() / "file", false, EEXIST},
        {"inside a file", folder.path() / "file" / "x", false, ENOTDIR},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        errno = 0;
        // An existing folder, or a file in its place, gives false with EEXIST, and a file inside
        // the path gives ENOTDIR; a trailing separator still makes the folder.
        EXPECT_EQ(makeFolders(c.path), c.made);
        if (!c.made)
            EXPECT_EQ(errno, c.error);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "a" / "b" / "c"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "a" / "b" / "d"));
}

// A writer killed before its rename leaves its temporary unlocked; one at work holds the lock.
TEST(FilesTest, OnlyAbandonedTemporariesAreRemoved) {
    TemporaryFolder folder;
    auto at = [&](const char* name) { return (folder.path() / name).string(); };
    // Only a name like page.tmp-Ab12Cd counts as a temporary; a four-character tail or anything
    // after the tail does not.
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
    // A folder with a temporary-like name must not be removed.
    std::filesystem::create_directory(at("folder.tmp-Ij56Kl"));
    int writer = ::open(at("page.tmp-Ef34Gh").c_str(), O_RDWR | O_CLOEXEC);
    // Holding an exclusive flock marks the file as being written, so removal skips it.
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    // Exactly one file goes: the one the killed writer left.
    EXPECT_EQ(removeAbandonedTemporaries(folder.path()), 1u);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::filesystem::exists(at(c.file)), !c.removed);
    }
    EXPECT_TRUE(std::filesystem::is_directory(at("folder.tmp-Ij56Kl")));
    ::close(writer);
    // Closing the descriptor releases the lock, so the second pass removes the file that was being
    // written, again a count of 1.
    EXPECT_EQ(removeAbandonedTemporaries(folder.path()), 1u) << "its writer is gone";
}

// A second process writes while this one clears the folder over and over: none of its writes fails.
TEST(FilesTest, ClearingTemporariesNeverBreaksAWriteInProgress) {
    TemporaryFolder folder;
    auto file = (folder.path() / "page").string();
    // The child writes a 1 MiB page 50 times and exits with 1 if any write failed, while the
    // parent keeps removing temporaries.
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
    // WNOHANG keeps the loop calling removal for as long as the child runs.
    while (::waitpid(child, &status, WNOHANG) == 0)
        removeAbandonedTemporaries(folder.path());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a write failed";
    // The final page holds the full 1 << 20 bytes.
    EXPECT_EQ(std::filesystem::file_size(file), 1u << 20);
}

} // namespace
