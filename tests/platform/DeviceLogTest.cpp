/*
 * Tests the shared device log's output paths. The log must not flush a stream it writes to, and
 * each way of building a line must produce the same text as nlohmann::json's dump with invalid
 * UTF-8 replaced. Lines kept in memory when there is no output must hold their values, and writes
 * to a descriptor must keep the first error. Each test sets the log's output back to null when
 * done.
 */
#include "support/PlatformFixture.h"

#include <foundation/DeviceLog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <sstream>
#include <unistd.h>

namespace {

using DeviceLogTest = testing_support::PlatformFixture;

TEST_F(DeviceLogTest, LeavesFlushingToTheDevice) {
    // Counts sync calls on the buffer, so the test can see whether the log flushed the stream.
    struct CountingBuffer : std::stringbuf {
        int syncs = 0;
        int sync() override {
            ++syncs;
            return std::stringbuf::sync();
        }
    } buffer;
    std::ostream out(&buffer);
    foundation::DeviceLog::shared().setOutput(&out);
    for (int i = 0; i < 3; ++i)
        foundation::systemLog("line");
    foundation::DeviceLog::shared().setOutput(nullptr);
    // Three lines arrived, one newline each, without a single sync.
    EXPECT_EQ(buffer.syncs, 0);
    auto text = buffer.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

// The log writes texts and values itself, straight into its output; every line must read byte for
// byte as the library writes it (invalid UTF-8 replaced by its replacing handler), through every
// way a line is made.
TEST_F(DeviceLogTest, WritesValuesAsTheLibraryDoes) {
    using namespace std::string_literals;
    using Json = nlohmann::json;
    struct Case {
        const char* name;
        Json value;
    } cases[] = {
        {"a plain text", "plain"},
        {"quotes and backslashes", "q\"b\\s/"},
        {"control characters", "\x01\x1f\b\f\n\r\t"s},
        {"a NUL", "a\0b"s},
        {"DEL", "\x7f"},
        {"text beyond ASCII", "新消息 é 😀"},
        {"a byte that is no UTF-8", "a\xff"
                                    "b"},
        {"a sequence cut short", "a\xe4\xb8"},
        {"a surrogate written as UTF-8", "\xed\xa0\x80"},
        {"an overlong form", "\xc0\xaf"},
        {"past the last code point", "\xf4\x90\x80\x80"},
        {"whole numbers", Json::array({0, -1, std::numeric_limits<std::int64_t>::min(),
                                       std::numeric_limits<std::uint64_t>::max()})},
        {"fractions", Json::array({1.5, 1e300, -0.0, 0.1, 100.0, std::nan("")})},
        {"literals", Json::array({true, false, nullptr})},
        {"containers", Json{{"b", Json::array()}, {"a", Json::object()}, {"k\xff", {{"n", "\n"}}}}},
    };
    std::ostringstream out;
    auto& log = foundation::DeviceLog::shared();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected value text is the library's compact dump with invalid UTF-8 replaced,
        // placed in a line that carries t as 0 and ev as e.
        auto text = c.value.dump(-1, ' ', false, Json::error_handler_t::replace);
        auto want = "{\"t\":0,\"ev\":\"e\",\"v\":" + text + "}\n";
        log.setOutput(&out);
        // The stream is emptied before each form, so each comparison sees only that form's line.
        out.str("");
        log.emit("e", {{"v", c.value}});
        EXPECT_EQ(out.str(), want) << "emit";
        out.str("");
        log.line("e").value("v", c.value);
        EXPECT_EQ(out.str(), want) << "a written line";
        out.str("");
        log.line("e").value("v", foundation::DeviceLog::Line(c.value));
        EXPECT_EQ(out.str(), want) << "a written line, keys in order";
        // Only string values can go through text(), so other values skip this form.
        if (c.value.is_string()) {
            out.str("");
            log.line("e").text("v", c.value.get<std::string>());
            EXPECT_EQ(out.str(), want) << "a written text";
        }
        // Kept in memory, the line holds the value itself.
        log.setOutput(nullptr);
        // With no output the log keeps lines in memory; clearing first leaves only this case's
        // line.
        log.clear();
        log.line("e").open("o").value("v", c.value).close();
        ASSERT_EQ(log.lines().size(), 1u);
        auto dump = [](const foundation::DeviceLog::Line& line) {
            return line.dump(-1, ' ', false, Json::error_handler_t::replace);
        };
        // Both sides are dumped with the same replacing handler, so invalid bytes and NaN compare
        // by their written text.
        EXPECT_EQ(dump(log.lines()[0]), dump({{"t", 0}, {"ev", "e"}, {"o", {{"v", c.value}}}}));
    }
}

// Written to a descriptor, the log leaves in blocks and at a flush; once a write fails, it says so
// and drops every line after.
TEST_F(DeviceLogTest, KeepsTheFirstWriteErrorOfItsDescriptor) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    auto& log = foundation::DeviceLog::shared();
    log.setOutputFile(ends[1], false);
    foundation::systemLog("one");
    // The flush succeeds once the buffered line reaches the pipe, and the read then gets exactly
    // that one line's bytes.
    EXPECT_TRUE(log.flush());
    char read[64] = {};
    EXPECT_EQ(::read(ends[0], read, sizeof read - 1),
              ssize_t(std::string_view(R"({"t":0,"ev":"log","text":"one"})"
                                       "\n")
                          .size()));
    ::close(ends[0]);
    ::close(ends[1]);
    // Every write to /dev/full fails with ENOSPC, so the flush reports false and writeError keeps
    // that code.
    int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    log.setOutputFile(full, false);
    foundation::systemLog("two");
    EXPECT_FALSE(log.flush());
    EXPECT_EQ(log.writeError(), ENOSPC);
    foundation::systemLog("three");
    // After the failure, later lines are dropped and flush keeps reporting false.
    EXPECT_FALSE(log.flush());
    ::close(full);
    log.setOutput(nullptr);
}

} // namespace
