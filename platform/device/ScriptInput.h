#pragma once

#include <foundation/Limits.h>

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
//
// What the reader holds is bounded whatever comes in: a line longer than `maxLineBytes` is refused
// as soon as it grows past that, and a NUL byte as soon as it is read, before the rest of its line.
class ScriptInput {
public:
    enum class Stop {
        End,       // the input ended
        ReadError, // a read failed; `readError` is the errno
        TooLong,   // the next line is longer than the limit
        NulByte,   // the next line holds a NUL byte, at `column`
    };

    ScriptInput(int fd, std::function<void()> beforeWait,
                std::size_t maxLineBytes = foundation::limits::kMaxReadBytes);

    // The next line without its end of line, valid until the next call; nullopt when the reader
    // stops (`stop` says why).
    std::optional<std::string_view> nextLine();
    Stop stop() const { return m_stop; }
    int readError() const { return m_readError; }
    std::size_t column() const { return m_column; } // of the NUL byte, from 1
    std::size_t maxLineBytes() const { return m_maxLineBytes; }

private:
    bool fill();
    void refuse(Stop stop);

    int m_fd;
    std::function<void()> m_beforeWait;
    std::size_t m_maxLineBytes;
    std::vector<char> m_buffer;
    std::string m_line; // a line that runs across blocks, gathered
    std::size_t m_start{0};
    std::size_t m_end{0};
    bool m_ended{false};
    Stop m_stop{Stop::End};
    int m_readError{0};
    std::size_t m_column{0};
};

} // namespace device
