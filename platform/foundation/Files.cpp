#include "Files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    // Chunks sized to the file: most files read are a few hundred bytes, and each chunk is cleared
    // before it is read into. The size can be wrong (the file may grow, /proc says 0), so reading
    // goes on until the end is seen.
    const auto chunk = std::clamp<std::size_t>(std::size_t(status.st_size) + 1, kMinChunkBytes, kChunkBytes);
    std::string bytes;
    bytes.reserve(std::size_t(status.st_size) + 1);
    for (;;) {
        if (timeoutSeconds > 0 && std::chrono::steady_clock::now() > deadline)
            return failure(ETIMEDOUT, fmt::format("took longer than {} s to read", timeoutSeconds));
        auto had = bytes.size();
        bytes.resize(had + chunk);
        auto count = ::read(file.get(), bytes.data() + had, chunk);
        if (count < 0 && errno == EINTR) {
            bytes.resize(had);
            continue;
        }
        if (count < 0)
            return failure(errno);
        bytes.resize(had + std::size_t(count));
        if (bytes.size() > maxBytes) // the file grew while being read
            return tooLarge();
        if (count == 0)
            return {std::move(bytes), 0, {}};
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

// Whether `fd` is still the file named `path`: a cleaner may have removed the name.
bool stillNamed(int fd, const std::string& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(open, named);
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
        if (locked ? stillNamed(fd, temporary) : errno != EWOULDBLOCK)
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

std::size_t removeAbandonedTemporaries(const std::filesystem::path& folder) {
    std::size_t removed = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        auto path = it->path().string();
        if (!isTemporaryName(it->path().filename().string()))
            continue;
        Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        struct stat status {};
        if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        // Taken only when no writer holds it; removed while held, so no writer takes it meanwhile.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 || !stillNamed(file.get(), path))
            continue;
        if (::unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace foundation
