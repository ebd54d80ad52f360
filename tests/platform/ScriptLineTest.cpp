#include "support/AppFixture.h"

#include <device/ScriptInput.h>
#include <device/ScriptLine.h>

#include <foundation/Limits.h>
#include <foundation/MainQueue.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

using testing_support::AppFixture;

namespace {

std::string nested(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

class ScriptLineTest : public AppFixture {
protected:
    // What the device says of a line: the reader's or the command's error, empty when it ran.
    std::string errorOf(std::string_view text) {
        auto line = device::parseScriptLine(text);
        return line.error.empty() ? m_device->runLine(line.value) : line.error;
    }
};

TEST_F(ScriptLineTest, MalformedLinesAreRefusedSayingWhatIsWrong) {
    using namespace std::string_literals;
    const int tooDeep = foundation::limits::kMaxNestingDepth + 1;
    struct Case {
        const char* name;
        std::string line;
        std::string says;
    } cases[] = {
        {"not JSON", R"({"advance":)", "not JSON"},
        {"a key twice", R"({"chat":{"unread":1,"unread":2}})", R"(the key "unread" is given twice)"},
        {"a key twice, deep in a payload", R"({"push":{"aps":{"alert":"a","alert":"b"}}})",
         R"(the key "alert" is given twice)"},
        {"a line key twice", R"({"advance":1,"advance":2})", R"(the key "advance" is given twice)"},
        {"bytes after a NUL", "{\"advance\":1}\0{\"advance\":2}"s, "a NUL byte at column 14"},
        {"nested too deep", R"({"push":{"a":)" + nested(tooDeep) + "}}",
         "nested deeper than " + std::to_string(tooDeep - 1) + " levels"},
        {"a call nested too deep", R"({"call":["c","kf","chat",)" + nested(tooDeep) + "]}",
         "nested deeper than"},
        {"an unknown key beside a known one", R"({"chat":{"unread":1,"bogus":true}})",
         R"(chat: unknown key "bogus" (chat takes unread))"},
        {"a required key missing", R"({"chat":{}})", R"(chat: the key "unread" is missing)"},
        {"an object expected", R"({"chat":5})", "chat takes an object with the keys unread, not 5"},
        {"a count that is no whole number", R"({"chat":{"unread":1.5}})",
         R"(chat: "unread" takes a whole number from 0 to 9223372036854775807, not 1.5)"},
        {"a count past the range", R"({"chat":{"unread":18446744073709551615}})",
         R"("unread" takes a whole number)"},
        {"a button number that would wrap", R"({"tap":{"alert":4294967296}})",
         R"(tap: "alert" takes a whole number from 0 to 2147483647, not 4294967296)"},
        {"a negative button number", R"({"tap":{"alert":-1}})", R"("alert" takes a whole number)"},
        {"a url that is no URL", R"({"url":"has blank"})", R"(url: "has blank" is not a URL)"},
        {"time past the limit", R"({"advance":5e9})",
         "advance takes a number of seconds from 0 to 31536000, not 5000000000.0"},
        {"negative time", R"({"advance":-1})", "advance takes a number of seconds"},
        {"time as a text", R"({"advance":"1"})", "advance takes a number of seconds"},
        {"a latency past the limit", R"({"push-service":{"latency":1e300}})",
         R"(push-service: "latency" takes a number of seconds from 0 to 31536000, not 1e+300)"},
        {"a latency where the clock overflowed", R"({"help-desk-service":{"latency":9.2233e9}})",
         R"(help-desk-service: "latency" takes a number of seconds)"},
        {"an unknown answer", R"({"help-desk-service":{"answer":"maybe"}})",
         R"(help-desk-service: "answer" takes one of "ok", "error", "network", not "maybe")"},
        {"an unknown service key", R"({"push-service":{"answer":"ok","latency":1,"retry":true}})",
         R"(push-service: unknown key "retry")"},
        {"a message of the wrong kind", R"({"help-desk-service":{"message":7}})",
         R"(help-desk-service: "message" takes a text, not 7)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto before = foundation::MainQueue::shared().now();
        auto error = errorOf(c.line);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(foundation::MainQueue::shared().now(), before) << "a refused line changes nothing";
    }
}

TEST_F(ScriptLineTest, LinesAtTheLimitsRun) {
    const int deepest = foundation::limits::kMaxNestingDepth;
    EXPECT_EQ(errorOf(R"({"push":{"a":)" + nested(deepest - 2) + "}}"), "") << "the line itself is one level";
    EXPECT_EQ(errorOf(R"({"advance":31536000})"), "");
    EXPECT_EQ(errorOf(R"({"push-service":{"answer":"silent","latency":0}})"), "");
    EXPECT_EQ(errorOf(R"({"url":null})"), "");
    EXPECT_EQ(errorOf("{\"memory-warning\":true}\r"), "");
}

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
        lines.push_back(*line);
    ::close(ends[0]);
    EXPECT_EQ(lines, (std::vector<std::string>{"{\"a\":1}", "", "{\"b\":2}\r", "no end of line"}));
    EXPECT_EQ(waits, 2) << "once for the block, once to find the end";
    EXPECT_EQ(input.readError(), 0);
}

} // namespace
