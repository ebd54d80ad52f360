#include "Files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {

namespace {

constexpr std::size_t kMinChunkBytes = 4 * 1024;
constexpr std::size_t kChunkBytes = 256 * 1024;

FileContents failure(int error, std::string problem = {}) {
    return {std::nullopt, error, problem.empty() ? std::strerror(error) : std::move(problem)};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool writeAll(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        auto count = ::write(fd, contents.data() + done, contents.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += std::size_t(count);
    }
    return true;
}

} // namespace

FileContents readRegularFile(const std::string& path, std::size_t maxBytes, double timeoutSeconds) {
    if (path.find('\0') != std::string::npos) // the system would read a shorter path
        return failure(EINVAL, "has a NUL byte in its name");
    // Opening without blocking: a named pipe nobody writes to would otherwise hold the open itself.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return failure(errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return failure(errno);
    if (S_ISDIR(status.st_mode))
        return failure(EISDIR, "is a folder");
    if (!S_ISREG(status.st_mode))
        return failure(EINVAL, "is not a regular file");
    auto tooLarge = [&] { return failure(EFBIG, fmt::format("is larger than {} bytes", maxBytes)); };
    if (std::uintmax_t(status.st_size) > maxBytes)
        return tooLarge();

    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Read into one buffer sized to the file, with a byte to spare, so a file that is what it says
    // takes one allocation and ends with a read that finds the end. The size can be wrong (the file
    // may grow, /proc says 0): a full buffer grows by a chunk sized to the file, and reading goes on
    // until the end is seen.
    const auto chunk = std::clamp<std::size_t>(std::size_t(status.st_size) + 1, kMinChunkBytes, kChunkBytes);
    std::string bytes(std::size_t(status.st_size) + 1, '\0');
    std::size_t had = 0;
    for (;;) {
        if (timeoutSeconds > 0 && std::chrono::steady_clock::now() > deadline)
            return failure(ETIMEDOUT, fmt::format("took longer than {} s to read", timeoutSeconds));
        if (had == bytes.size())
            bytes.resize(had + chunk);
        auto count = ::read(file.get(), bytes.data() + had, bytes.size() - had);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return failure(errno);
        if (count == 0) {
            bytes.resize(had);
            return {std::move(bytes), 0, {}};
        }
        had += std::size_t(count);
        if (had > maxBytes) // the file grew while being read
            return tooLarge();
    }
}

std::optional<std::string> readFile(const std::string& path) {
    return readRegularFile(path).bytes;
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryRandomLength = 6; // mkostemp's XXXXXX

bool isTemporaryName(std::string_view name) {
    if (name.size() <= kTemporaryMark.size() + kTemporaryRandomLength)
        return false;
    auto mark = name.size() - kTemporaryRandomLength - kTemporaryMark.size();
    if (name.substr(mark, kTemporaryMark.size()) != kTemporaryMark)
        return false;
    return std::all_of(name.begin() + long(mark + kTemporaryMark.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `fd` is still the file named `name` in the folder `folder` (AT_FDCWD: `name` is a whole
// path): a cleaner may have removed the name.
bool stillNamed(int fd, int folder, const char* name) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           sameFile(open, named);
}

// Calls `visit(name, type)` for each entry of the open folder `folder` but "." and "..", with the
// entry's type as the folder tells it (DT_UNKNOWN where the file system does not say). Reads the
// names straight into a buffer on the stack: a listing costs no allocation and a call per block.
// False when the folder could not be read; errno says why.
template <typename Visit> bool forEachEntry(int folder, Visit visit) {
    alignas(struct dirent64) char block[4096];
    for (;;) {
        auto count = ::getdents64(folder, block, sizeof block);
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        for (ssize_t at = 0; at < count;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(block + at);
            at += entry->d_reclen;
            std::string_view name = entry->d_name;
            if (name != "." && name != "..")
                visit(entry->d_name, entry->d_type);
        }
    }
}

// A new temporary beside `path`, locked for as long as `fd` stays open; -1 when none can be made.
// A cleaner that took the lock first removes the name, and then another name is tried. Where the
// file system has no locks the temporary is written unlocked, and no cleaner takes it either.
int lockedTemporary(const std::string& path, std::string& temporary) {
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        temporary = path + std::string(kTemporaryMark) + std::string(kTemporaryRandomLength, 'X');
        int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (locked ? stillNamed(fd, AT_FDCWD, temporary.c_str()) : errno != EWOULDBLOCK)
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

} // namespace

bool writeFileAtomically(const std::string& path, const std::string& contents) {
    std::string temporary;
    int fd = lockedTemporary(path, temporary);
    if (fd < 0)
        return false;
    // The lock goes with the descriptor, so it is closed only once the name is gone.
    bool written = writeAll(fd, contents) && std::rename(temporary.c_str(), path.c_str()) == 0;
    int error = errno;
    if (!written)
        ::unlink(temporary.c_str());
    if (::close(fd) != 0 && written) { // a late write error: the file in place may be short
        error = errno;
        written = false;
    }
    errno = error;
    return written;
}

bool writeFileMakingFolder(const std::filesystem::path& path, const std::string& contents) {
    if (writeFileAtomically(path.native(), contents))
        return true;
    if (errno != ENOENT || !path.has_parent_path())
        return false;
    makeFolders(path.parent_path());
    return writeFileAtomically(path.native(), contents);
}

bool makeFolders(const std::filesystem::path& folder) {
    // "a/b/" names the folder "a/b".
    const auto& path = folder.has_filename() || !folder.has_parent_path() ? folder : folder.parent_path();
    if (::mkdir(path.c_str(), 0777) == 0)
        return true;
    if (errno != ENOENT || !path.has_parent_path() || path.parent_path() == path)
        return false;
    if (!makeFolders(path.parent_path()) && errno != EEXIST)
        return false;
    return ::mkdir(path.c_str(), 0777) == 0;
}

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Passes over one folder before giving up on emptying it: a name that a listing may skip while
// names are being removed is seen by the next pass.
constexpr int kEmptyingPasses = 4;
// Folders inside folders that emptying goes into (each holds a descriptor and a listing's buffer
// on the stack while the ones inside it go); anything deeper stays, and emptying fails.
constexpr int kMaxEmptyingDepth = 64;

struct Emptying {
    int error{0};

    void failed(int code) {
        if (error == 0)
            error = code;
    }

    // Removes everything in the open folder `folder`; true when it holds nothing now. A pass that
    // removes all it finds is followed by another, which must find nothing; a pass that leaves
    // something is the last (another would only meet it again).
    bool emptyInside(int folder, int depth) {
        for (int pass = 0; pass < kEmptyingPasses; ++pass) {
            if (pass > 0)
                ::lseek(folder, 0, SEEK_SET);
            bool found = false, allGone = true;
            if (!forEachEntry(folder, [&](const char* name, unsigned char type) {
                    found = true;
                    allGone = removeEntry(folder, name, type, depth) && allGone;
                })) {
                failed(errno);
                return false;
            }
            if (!found)
                return true;
            if (!allGone)
                return false;
        }
        failed(ENOTEMPTY);
        return false;
    }

    // Removes the entry `name` of the open folder `folder`, with what is inside it when it is a
    // folder; true when it is gone (also when something else removed it meanwhile).
    bool removeEntry(int folder, const char* name, unsigned char type, int depth) {
        if (type != DT_DIR) {
            if (::unlinkat(folder, name, 0) == 0 || errno == ENOENT)
                return true;
            if (errno != EISDIR && errno != EPERM) { // EISDIR, EPERM: a folder the listing did not tell
                failed(errno);
                return false;
            }
        }
        if (depth == kMaxEmptyingDepth) {
            failed(ENAMETOOLONG);
            return false;
        }
        Descriptor inner(::openat(folder, name, kFolderFlags));
        if (inner.get() < 0) {
            if (errno == ENOENT)
                return true;
            failed(errno);
            return false;
        }
        if (!emptyInside(inner.get(), depth + 1))
            return false;
        if (::unlinkat(folder, name, AT_REMOVEDIR) == 0 || errno == ENOENT)
            return true;
        failed(errno);
        return false;
    }
};

} // namespace

bool emptyFolder(const std::filesystem::path& folder) {
    Descriptor open(::open(folder.c_str(), kFolderFlags));
    if (open.get() < 0)
        return false;
    Emptying emptying;
    bool empty = emptying.emptyInside(open.get(), 1);
    errno = empty ? 0 : emptying.error;
    return empty;
}

std::size_t removeAbandonedTemporaries(const std::filesystem::path& folder) {
    Descriptor open(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (open.get() < 0)
        return 0;
    std::size_t removed = 0;
    forEachEntry(open.get(), [&](const char* name, unsigned char) {
        if (!isTemporaryName(name))
            return;
        Descriptor file(
            ::openat(open.get(), name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        struct stat status {};
        if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
            return;
        // Taken only when no writer holds it; removed while held, so no writer takes it meanwhile.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 || !stillNamed(file.get(), open.get(), name))
            return;
        if (::unlinkat(open.get(), name, 0) == 0)
            ++removed;
    });
    return removed;
}

} // namespace foundation
