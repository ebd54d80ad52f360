#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace device {

// A device script's lines as they come from a file descriptor (a file, a pipe, a terminal).
//
// Lines are read in blocks. Just before each block is read, when the reader may have to wait for
// input, it calls `beforeWait`: the device flushes its log there, so a person typing sees every
// answer before typing the next line, while a script that arrives all at once is answered in a few
// large writes. The descriptor is not closed.
class ScriptInput {
public:
    ScriptInput(int fd, std::function<void()> beforeWait);

    // The next line without its end of line, valid until the next call; nullopt at the end of the
    // input or when a read fails (then `readError` is the errno).
    std::optional<std::string_view> nextLine();
    int readError() const { return m_readError; }

private:
    bool fill();

    int m_fd;
    std::function<void()> m_beforeWait;
    std::vector<char> m_buffer;
    std::string m_line; // a line that runs across blocks, gathered
    std::size_t m_start{0};
    std::size_t m_end{0};
    bool m_ended{false};
    int m_readError{0};
};

} // namespace device
