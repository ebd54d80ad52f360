#include "Files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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

bool writeFileAtomically(const std::string& path, const std::string& contents) {
    std::string temporary = path + ".tmp-XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool written = writeAll(fd, contents);
    written = ::close(fd) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return false;
}

} // namespace foundation
