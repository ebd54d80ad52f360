#include "ScriptInput.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace device {

namespace {
constexpr std::size_t kBlockBytes = 64 * 1024;
}

ScriptInput::ScriptInput(int fd, std::function<void()> beforeWait)
    : m_fd(fd), m_beforeWait(std::move(beforeWait)), m_buffer(kBlockBytes) {}

bool ScriptInput::fill() {
    if (m_ended)
        return false;
    if (m_beforeWait)
        m_beforeWait();
    m_start = 0;
    for (;;) {
        auto count = ::read(m_fd, m_buffer.data(), m_buffer.size());
        if (count > 0) {
            m_end = std::size_t(count);
            return true;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            m_readError = errno;
        m_ended = true;
        m_end = 0;
        return false;
    }
}

std::optional<std::string_view> ScriptInput::nextLine() {
    m_line.clear();
    bool any = false;
    for (;;) {
        if (m_start == m_end && !fill())
            return any ? std::optional<std::string_view>(m_line) : std::nullopt;
        any = true;
        const char* begin = m_buffer.data() + m_start;
        const char* end = m_buffer.data() + m_end;
        const char* newline = std::find(begin, end, '\n');
        m_start = std::size_t(newline - m_buffer.data());
        if (newline == end) {
            m_line.append(begin, newline);
            continue;
        }
        ++m_start;
        // A line within one block is handed out where it lies, uncopied.
        if (m_line.empty())
            return std::string_view(begin, std::size_t(newline - begin));
        m_line.append(begin, newline);
        return m_line;
    }
}

} // namespace device
