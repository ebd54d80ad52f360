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

std::optional<std::string> ScriptInput::nextLine() {
    std::string line;
    bool any = false;
    for (;;) {
        if (m_start == m_end && !fill())
            return any ? std::optional<std::string>(std::move(line)) : std::nullopt;
        any = true;
        auto begin = m_buffer.begin() + std::ptrdiff_t(m_start);
        auto end = m_buffer.begin() + std::ptrdiff_t(m_end);
        auto newline = std::find(begin, end, '\n');
        line.append(begin, newline);
        m_start = std::size_t(newline - m_buffer.begin());
        if (newline != end) {
            ++m_start;
            return line;
        }
    }
}

} // namespace device
