/*
 * Checks how the device reads and runs script lines. parseScriptLine reads a line as strict JSON
 * and refuses malformed text with the column where reading stopped; it also refuses repeated keys,
 * NUL bytes and nesting past the limit. The device's runLine then checks each command's keys,
 * kinds and ranges, and returns an error text that is empty when the line ran. A refused line must
 * leave the main queue's clock where it was. readCallLine is a quick reader for call lines, and it
 * must agree exactly with the general reader on whatever it accepts.
 */
#include "support/AppFixture.h"
#include "support/JsonKinds.h"

#include <device/ScriptLine.h>

#include <foundation/Limits.h>
#include <foundation/MainQueue.h>

#include <gtest/gtest.h>

#include <string>

using testing_support::AppFixture;
using testing_support::kinds;

namespace {

// Builds depth nested empty arrays, so nested(2) is [[]].
std::string nested(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

class ScriptLineTest : public AppFixture {
protected:
    // What the device says of a line: the reader's or the command's error, empty when it ran.
    std::string errorOf(std::string_view text) {
        // A reading error is returned before the device sees the line, so a malformed line never
        // runs.
        auto line = device::parseScriptLine(text);
        return line.error.empty() ? m_device->runLine(line.value) : line.error;
    }
};

// Columns count from 1. {advance:1} stops at the unquoted a, column 2. The truncated {"advance":
// is 11 characters long, so reading stops one past its end, at column 12. The NUL case stops at
// column 14, right after the 13-character first object.
TEST_F(ScriptLineTest, MalformedLinesAreRefusedSayingWhatIsWrong) {
    using namespace std::string_literals;
    // One level past the limit; the expected text names tooDeep - 1, which is the limit itself.
    const int tooDeep = foundation::limits::kMaxNestingDepth + 1;
    // Each case pairs a line with a text its error must contain. The key-twice cases show that a
    // repeated key is refused at any depth, including a command's own key.
    struct Case {
        const char* name;
        std::string line;
        std::string says;
    } cases[] = {
        // What a JSON reader must refuse, said with the column where reading stopped.
        {"a truncated line", R"({"advance":)", "not JSON at column 12"},
        {"a line cut in a text", R"({"token-error":"abc)", "not JSON at column 20"},
        {"a trailing comma in an object", R"({"chat":{"unread":1,}})", "not JSON at column 21"},
        {"a trailing comma in an array", R"({"call":["c","kf","chat",[],]})", "not JSON at column 29"},
        {"an unquoted key", R"({advance:1})", "not JSON at column 2"},
        {"single quotes", R"({'advance':1})", "not JSON at column 2"},
        {"a lone high surrogate", R"({"token-error":"\ud800"})", "not JSON at column 23"},
        {"a lone low surrogate", R"({"token-error":"\udc00"})", "not JSON at column 22"},
        {"a high surrogate before a letter", R"({"token-error":"\ud800\u0041"})", "not JSON at column 28"},
        {"a raw tab in a text", "{\"token-error\":\"a\tb\"}", "not JSON at column 18"},
        {"a raw control character in a text", "{\"token-error\":\"a\x01\"}", "not JSON at column 18"},
        {"a byte that is no UTF-8", "{\"token-error\":\"\xff\"}", "not JSON at column 17"},
        {"a number with a leading zero", R"({"advance":01})", "not JSON at column 13"},
        {"a number ending in a point", R"({"advance":1.})", "not JSON at column 14"},
        {"a number starting with a point", R"({"advance":.5})", "not JSON at column 12"},
        {"a number with a plus sign", R"({"advance":+1})", "not JSON at column 12"},
        {"an exponent without digits", R"({"advance":1e})", "not JSON at column 14"},
        {"NaN", R"({"advance":NaN})", "not JSON at column 12"},
        {"Infinity", R"({"advance":Infinity})", "not JSON at column 12"},
        {"garbage after the line", R"({"advance":1} x)", "not JSON at column 15"},
        {"two lines in one", R"({"advance":1}{"advance":2})", "not JSON at column 14"},
        {"a comment after the line", R"({"advance":1} // one second)", "not JSON at column 15"},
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
        {"a negative latency", R"({"push-service":{"answer":"ok","latency":-1}})",
         R"(push-service: "latency" takes a number of seconds from 0 to 31536000, not -1)"},
        {"a latency as a text", R"({"push-service":{"latency":"soon"}})",
         R"(push-service: "latency" takes a number of seconds from 0 to 31536000, not "soon")"},
        {"a service line that is no object", R"({"push-service":"ok"})",
         R"(push-service takes an object with the keys answer, latency, not "ok")"},
        {"an unknown push answer", R"({"push-service":{"answer":"maybe"}})",
         R"(push-service: "answer" takes one of "ok", "failed", "unreadable", "silent", not "maybe")"},
        {"another unknown service key", R"({"push-service":{"answer":"ok","delay":1}})",
         R"(push-service: unknown key "delay" (push-service takes answer, latency))"},
        {"a latency where the clock overflowed", R"({"help-desk-service":{"latency":9.2233e9}})",
         R"(help-desk-service: "latency" takes a number of seconds)"},
        {"an unknown answer", R"({"help-desk-service":{"answer":"maybe"}})",
         R"(help-desk-service: "answer" takes one of "ok", "error", "network", not "maybe")"},
        {"an unknown service key", R"({"push-service":{"answer":"ok","latency":1,"retry":true}})",
         R"(push-service: unknown key "retry")"},
        {"a message of the wrong kind", R"({"help-desk-service":{"message":7}})",
         R"(help-desk-service: "message" takes a text, not 7)"},
    };
    // In the surrogate cases, a lone high surrogate stops at column 23, the closing quote where
    // its partner should start. A lone low surrogate stops at 22, the last digit of its escape. A
    // high surrogate followed by a letter's escape stops at 28, the last digit of that second
    // escape.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the clock is compared: an advance line refused for its range must not move it.
        auto before = foundation::MainQueue::shared().now();
        auto error = errorOf(c.line);
        // The expected text need only appear in the error. Refused values are echoed as the JSON
        // reader prints them, so 5e9 comes back as 5000000000.0, 1e300 as 1e+300, and a text keeps
        // its quotes.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(foundation::MainQueue::shared().now(), before) << "a refused line changes nothing";
    }
}

TEST_F(ScriptLineTest, LinesAtTheLimitsRun) {
    const int deepest = foundation::limits::kMaxNestingDepth;
    // The push object is the second level, so deepest - 2 arrays inside it bring the line exactly
    // to the limit.
    EXPECT_EQ(errorOf(R"({"push":{"a":)" + nested(deepest - 2) + "}}"), "") << "the line itself is one level";
    // Bounds are inclusive: 31536000 seconds of advance and a latency of 0 run. A url may also be
    // null, and a trailing carriage return is allowed.
    EXPECT_EQ(errorOf(R"({"advance":31536000})"), "");
    EXPECT_EQ(errorOf(R"({"push-service":{"answer":"silent","latency":0}})"), "");
    EXPECT_EQ(errorOf(R"({"url":null})"), "");
    EXPECT_EQ(errorOf("{\"memory-warning\":true}\r"), "");
}

// What a JSON reader must take, read as written: escapes, surrogate pairs, exponents, empty
// containers, blanks between the parts.
TEST_F(ScriptLineTest, WellFormedLinesOfEveryShapeAreRead) {
    struct Case {
        const char* name;
        std::string line;
        nlohmann::json value; // of the line's one key
    } cases[] = {
        {"escapes", R"({"token-error":"q\"b\\s\/n\nt\tu\u00e9\u0000"})",
         std::string("q\"b\\s/n\nt\tu\u00e9\0", 14)},
        {"a surrogate pair", R"({"token-error":"\ud83d\ude00"})", "\U0001F600"},
        {"text as it is", R"({"token-error":"新消息 \u65b0"})", "新消息 新"},
        {"an exponent", R"({"advance":1e2})", 100.0},
        {"a negative exponent with a capital E", R"({"advance":2.5E-1})", 0.25},
        {"an exponent with a plus sign", R"({"advance":1E+1})", 10.0},
        {"minus zero", R"({"advance":-0})", 0},
        {"an empty object", R"({"push":{}})", nlohmann::json::object()},
        {"empty containers inside",
         R"({"local":{"a":[],"b":{},"c":""}})",
         {{"a", nlohmann::json::array()}, {"b", nlohmann::json::object()}, {"c", ""}}},
        {"an empty argument list",
         R"({"call":[null,"kf","nothing",[]]})",
         {nullptr, "kf", "nothing", nlohmann::json::array()}},
        {"blanks between the parts", " \t{ \"advance\" :\t1 }\r", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = device::parseScriptLine(c.line);
        ASSERT_EQ(line.error, "");
        // Each case has exactly one key, and begin().value() takes its value whatever the key is;
        // -0 compares equal to the integer 0.
        ASSERT_EQ(line.value.size(), 1u);
        EXPECT_EQ(line.value.begin().value(), c.value);
        EXPECT_EQ(m_device->runLine(line.value), "") << "the device takes it";
    }
}

// A page call's line is read straight into its parts when it can be; whatever it reads must be what
// the general reader reads, and every line it cannot read exactly is left to the general reader.
TEST(CallLineTest, ReadsWhatTheGeneralReaderReadsAndLeavesTheRest) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string line;
        bool quick; // read straight into the parts
    } cases[] = {
        {"no arguments", R"({"call":["c1","kf","nothing",[]]})", true},
        {"a text argument", R"({"call":["c2","AnalyticsPlugin","pageStart",["home"]]})", true},
        {"an object argument", R"({"call":["c3","PushPlugin","addTag",[{"tag":"vip"}]]})", true},
        {"no callback id", R"({"call":[null,"kf","x",[]]})", true},
        {"blanks everywhere", " { \"call\" : [ \"c\" , \"s\" , \"a\" , [ 1 , { } , [ ] ] ] } \r\t", true},
        {"every literal and whole number",
         R"({"call":["c","s","a",[true,false,null,0,-0,-7,123456789012345678,-123456789012345678]]})", true},
        {"escapes", R"({"call":["c\"\\\/\b\f\n\r\t","s","a",["\"x\""]]})", true},
        {"text beyond ASCII", R"({"call":["新","服务","动作",[{"键":"值 😀"}]]})", true},
        {"nested arguments", R"({"call":["c","s","a",[{"a":[{"b":{"c":[1]}}]}]]})", true},
        {"keys of one object told apart", R"({"call":["c","s","a",[{"a":1,"b":2,"ab":3}]]})", true},
        {"a fraction", R"({"call":["c","s","a",[1.5]]})", false},
        {"an exponent", R"({"call":["c","s","a",[1e2]]})", false},
        {"a number past 18 digits", R"({"call":["c","s","a",[1234567890123456789]]})", false},
        {"19 digits past the signed range", R"({"call":["c","s","a",[-9999999999999999999]]})", false},
        {"a unicode escape", R"({"call":["c","s","a",["\u00e9"]]})", false},
        {"a leading zero", R"({"call":["c","s","a",[01]]})", false},
        {"a minus alone", R"({"call":["c","s","a",[-]]})", false},
        {"a callback id of another kind", R"({"call":[1,"s","a",[]]})", false},
        {"arguments of another kind", R"({"call":["c","s","a",{}]})", false},
        {"five parts", R"({"call":["c","s","a",[],5]})", false},
        {"three parts", R"({"call":["c","s","a"]})", false},
        {"a second key", R"({"call":["c","s","a",[]],"advance":1})", false},
        {"a key twice in the arguments", R"({"call":["c","s","a",[{"a":1,"a":2}]]})", false},
        {"another command", R"({"advance":1})", false},
        {"bytes after the line", R"({"call":["c","s","a",[]]} x)", false},
        {"a line cut short", R"({"call":["c","s","a",[])", false},
        {"a word misspelt", R"({"call":["c","s","a",[nul]]})", false},
        {"a word run on", R"({"call":["c","s","a",[truex]]})", false},
        {"a byte that is no UTF-8", "{\"call\":[\"c\",\"s\",\"a\",[\"\xff\"]]}", false},
        {"a raw control character", "{\"call\":[\"c\",\"s\",\"a\",[\"\x01\"]]}", false},
        {"a NUL byte", "{\"call\":[\"c\",\"s\",\"a\",[\"\0\"]]}"s, false},
        {"a byte order mark", "\xef\xbb\xbf{\"call\":[\"c\",\"s\",\"a\",[]]}", false},
        {"nested deep", R"({"call":["c","s","a",)" + nested(40) + "]}", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        device::CallLine call;
        // When the quick reader declines, nothing more is checked here.
        bool quick = device::readCallLine(c.line, call);
        EXPECT_EQ(quick, c.quick);
        if (!quick)
            continue;
        // A line the quick reader took must also be valid for the general reader.
        auto line = device::parseScriptLine(c.line);
        ASSERT_EQ(line.error, "");
        // An absent callback id stands for JSON null, so the rebuilt line matches one that gave
        // null.
        nlohmann::json id = call.id ? nlohmann::json(*call.id) : nlohmann::json(nullptr);
        // The line is rebuilt from the parts in the order id, service, action, arguments, and must
        // equal the general reader's value.
        EXPECT_EQ(line.value, (nlohmann::json{{"call", {id, call.service, call.action, call.arguments}}}));
        // Of the same kinds too: a number the general reader reads as signed is read as signed.
        EXPECT_EQ(kinds(line.value["call"][3]), kinds(call.arguments));
    }
}

} // namespace
