#include <device/ScriptInput.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The device flushes its log only where it may wait for input: a script that arrives at once is
// answered in a few writes, not one per line.
TEST(ScriptInputTest, WaitsOnlyWhenItsBufferIsEmpty) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string script = "{\"a\":1}\n\n{\"b\":2}\r\nno end of line";
    ASSERT_EQ(::write(ends[1], script.data(), script.size()), ssize_t(script.size()));
    ::close(ends[1]);

    int waits = 0;
    device::ScriptInput input(ends[0], [&] { ++waits; });
    std::vector<std::string> lines;
    while (auto line = input.nextLine())
        lines.emplace_back(*line);
    ::close(ends[0]);
    EXPECT_EQ(lines, (std::vector<std::string>{"{\"a\":1}", "", "{\"b\":2}\r", "no end of line"}));
    EXPECT_EQ(waits, 2) << "once for the block, once to find the end";
    EXPECT_EQ(input.readError(), 0);
}

// What the reader holds is bounded whatever comes: a line is refused as soon as it grows past the
// limit and a NUL byte as soon as it is read, without waiting for the rest of the line. The pipe's
// writing end stays open and its reading end does not wait, so a reader that waited for the end of
// the line would stop at a read error instead.
TEST(ScriptInputTest, RefusesALongLineAndANulByteWithoutWaitingForTheLineToEnd) {
    using namespace std::string_literals;
    using Stop = device::ScriptInput::Stop;
    struct Case {
        const char* name;
        std::string input;
        std::size_t limit;
        std::vector<std::string> lines;
        Stop stop;
        std::size_t column;
    } cases[] = {
        {"a line at the limit", "12345\n1234", 5, {"12345", "1234"}, Stop::ReadError, 0},
        {"a line past the limit", "12345\n123456", 5, {"12345"}, Stop::TooLong, 0},
        {"a line past the limit, no more coming", "123456", 5, {}, Stop::TooLong, 0},
        {"a NUL byte", "ab\nc\0d"s, 100, {"ab"}, Stop::NulByte, 2},
        {"a NUL byte first", "\0"s, 100, {}, Stop::NulByte, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ASSERT_EQ(::fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
        ASSERT_EQ(::write(ends[1], c.input.data(), c.input.size()), ssize_t(c.input.size()));
        device::ScriptInput input(ends[0], {}, c.limit);
        std::vector<std::string> lines;
        while (auto line = input.nextLine())
            lines.emplace_back(*line);
        ::close(ends[0]);
        ::close(ends[1]);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(input.stop(), c.stop);
        if (c.stop == Stop::NulByte) {
            EXPECT_EQ(input.column(), c.column);
        }
    }
}

} // namespace
