#include <device/ScriptInput.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

} // namespace
