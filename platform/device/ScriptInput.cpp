/*
 * Reads a file descriptor in 64 KiB blocks and hands out newline-ended lines, calling the wait
 * hook just before each read. fill always refills the buffer from offset 0, and nextLine scans the
 * unread range from m_start to m_end for a newline. A line that crosses a block boundary is
 * gathered piece by piece in m_line. refuse and a failed fill both set m_ended, after which no
 * further read is made and every call returns nullopt.
 */
#include "ScriptInput.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace device {

namespace {
constexpr std::size_t kBlockBytes = 64 * 1024;
}

ScriptInput::ScriptInput(int fd, std::function<void()> beforeWait, std::size_t maxLineBytes)
    : m_fd(fd), m_beforeWait(std::move(beforeWait)), m_maxLineBytes(maxLineBytes), m_buffer(kBlockBytes) {}

bool ScriptInput::fill() {
    if (m_ended)
        return false;
    if (m_beforeWait)
        m_beforeWait();
    // fill is only reached once the buffer is fully consumed, so the new block overwrites it from
    // the start and any view handed out earlier is no longer valid.
    m_start = 0;
    for (;;) {
        auto count = ::read(m_fd, m_buffer.data(), m_buffer.size());
        if (count > 0) {
            m_end = std::size_t(count);
            return true;
        }
        // An interrupted read is retried without calling the wait hook again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            m_readError = errno;
            m_stop = Stop::ReadError;
        }
        // A read of 0 bytes is the end of input; the stop stays End unless a failed read set
        // ReadError just above.
        m_ended = true;
        m_end = 0;
        return false;
    }
}

// Nothing after a refused line is read: the reader stops there for good.
void ScriptInput::refuse(Stop stop) {
    m_stop = stop;
    m_ended = true;
    m_start = m_end = 0;
    m_line.clear();
}

std::optional<std::string_view> ScriptInput::nextLine() {
    // Clearing here means the gathered text of the previous line is gone.
    m_line.clear();
    bool any = false;
    for (;;) {
        if (m_start == m_end && !fill())
            return any ? std::optional<std::string_view>(m_line) : std::nullopt;
        any = true;
        const char* begin = m_buffer.data() + m_start;
        std::size_t left = m_end - m_start;
        auto* newline = static_cast<const char*>(std::memchr(begin, '\n', left));
        std::size_t length = newline ? std::size_t(newline - begin) : left;
        // Only the part up to the newline is searched, so a NUL in a later line waits for that
        // line. The column counts the bytes already gathered, from 1.
        if (auto* nul = static_cast<const char*>(std::memchr(begin, '\0', length))) {
            m_column = m_line.size() + std::size_t(nul - begin) + 1;
            // A NUL past the limit is left to the length check below, which must then fail, so it
            // is reported as TooLong.
            if (m_column <= m_maxLineBytes) {
                refuse(Stop::NulByte);
                return std::nullopt;
            }
        }
        // Checked before appending, so m_line never exceeds the limit. With a limit of 10, 8
        // gathered bytes plus a piece of 3 is refused.
        if (m_line.size() + length > m_maxLineBytes) {
            refuse(Stop::TooLong);
            return std::nullopt;
        }
        m_start += length;
        if (!newline) {
            m_line.append(begin, length);
            continue;
        }
        // Steps over the newline itself.
        ++m_start;
        // A line within one block is handed out where it lies, uncopied.
        if (m_line.empty())
            return std::string_view(begin, length);
        m_line.append(begin, length);
        return m_line;
    }
}

} // namespace device
