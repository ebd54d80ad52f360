/*
 * Tests the push plugin's tag and alias actions from start to finish. Each test boots the app
 * through AppFixture and feeds the simulated device JSON commands with run(): a token, clock
 * advances, and the push service's answer kind and latency. It calls plugin actions straight
 * through the command queue and reads the device log back. "kit" rows show what the plugin handed
 * the push client, and "result" rows show what it answered the page: call id, status, message,
 * keep flag and the clock time t. Actions meant to reach the service need a token first, and
 * answers sent later appear only after the clock is advanced.
 */
#include "support/AppFixture.h"

#include <container/CallRecord.h>
#include <container/CommandQueue.h>
#include <container/WebViewController.h>
#include <kits/PushClient.h>
#include <kits/PushService.h>

using testing_support::AppFixture;
using Json = nlohmann::json;
using namespace nlohmann::literals;

namespace {

// Same token text that giveToken sends, so the test can query PushService for what was stored
// under it.
constexpr const char* kToken = "0a1b2c3d";

// Helpers that turn device commands into one-line calls and filter the log down to the rows a call
// produced.
class PushTest : public AppFixture {
protected:
    // Hands the call to the container directly, so whatever is logged before this returns was
    // sent inside the action itself, not from the main queue.
    void call(const std::string& id, const std::string& action, const Json& arguments) {
        container::WebViewController::current()->commandQueue()->execute(
            container::CallRecord::create(id, "PushPlugin", action, arguments));
    }
    // Without this, actions in the first test answer at once with status 9 instead of waiting for
    // the service.
    void giveToken() { run(R"({"token":"0a1b2c3d"})"); }
    // Moves the simulated clock so answers the service delays by its latency come due; e.g.
    // advance(10) is far past a 0.5 s answer.
    void advance(double seconds) { run(Json{{"advance", seconds}}.dump()); }
    // Affects calls made after it, not ones already sent: the reverse-order test sets a different
    // answer and latency between its two calls.
    void setService(const std::string& answer, double latency) {
        run(Json{{"push-service", {{"answer", answer}, {"latency", latency}}}}.dump());
    }

    // Empty while the answer is still pending; a size above 1 would mean the call was answered
    // twice.
    std::vector<foundation::DeviceLog::Line> resultsFor(const std::string& id) const {
        std::vector<foundation::DeviceLog::Line> out;
        for (auto& line : events("result"))
            if (line["id"] == id)
                out.push_back(line);
        return out;
    }
    // Drops the token row so that only the operations the tested action started remain.
    std::vector<foundation::DeviceLog::Line> pushKitRows() const {
        std::vector<foundation::DeviceLog::Line> out;
        for (auto& line : events("kit"))
            if (line["kit"] == "push" && line["op"] != "token")
                out.push_back(line);
        return out;
    }
};

// 20000 characters, used to check that a long tag or alias is passed through whole and still
// succeeds.
const std::string kLong(20000, 'x');

// Each case sets whether a token was given, the action and its argument array, the op and args the
// kit row must show, and when and how it is answered. Later answers come from the service with
// status 1 after 0.5 s. AtOnce answers carry status 9 and are logged within call(). Even these
// still log their kit row, such as a number inside a tag list, an empty tag, or a call made before
// a token.
TEST_F(PushTest, EachActionPassesItsInputAndAnswersFromTheClient) {
    enum When { AtOnce, Later };
    struct Case {
        const char* name;
        bool token;
        const char* action;
        // The whole argument array of the call; only its first element is read as the tag or alias
        // object.
        std::string arguments; // JSON
        const char* op;
        // A missing, null or non-object argument logs null fields; e.g. "[]" for addTag logs
        // {"tag":null}.
        std::string loggedArgs; // JSON
        // AtOnce: the result exists as soon as call() returns; Later: only after the clock moves.
        When when;
        int status;
    };
    const std::string longText = "\"" + kLong + "\"";
    const Case cases[] = {
        {"text tag before a token", false, "addTag", R"([{"tag":"vip"}])", "add-tag", R"({"tag":"vip"})",
         AtOnce, 9},
        {"text tag", true, "addTag", R"([{"tag":"vip"}])", "add-tag", R"({"tag":"vip"})", Later, 1},
        {"list of tags", true, "addTag", R"([{"tag":["a","b"]}])", "add-tag", R"({"tag":["a","b"]})", Later,
         1},
        {"remove a tag", true, "removeTag", R"([{"tag":"vip"}])", "remove-tag", R"({"tag":"vip"})", Later, 1},
        {"remove a tag before a token", false, "removeTag", R"([{"tag":"vip"}])", "remove-tag",
         R"({"tag":"vip"})", AtOnce, 9},
        {"very long tag", true, "addTag", "[{\"tag\":" + longText + "}]", "add-tag",
         "{\"tag\":" + longText + "}", Later, 1},
        {"tag list with a number", true, "addTag", R"([{"tag":["a",5]}])", "add-tag", R"({"tag":["a",5]})",
         AtOnce, 9},
        {"empty tag list", true, "addTag", R"([{"tag":[]}])", "add-tag", R"({"tag":[]})", AtOnce, 9},
        {"empty tag text", true, "removeTag", R"([{"tag":""}])", "remove-tag", R"({"tag":""})", AtOnce, 9},
        {"numeric tag", true, "addTag", R"([{"tag":42}])", "add-tag", R"({"tag":42})", AtOnce, 9},
        {"nested object tag", true, "addTag", R"([{"tag":{"a":{"b":1}}}])", "add-tag",
         R"({"tag":{"a":{"b":1}}})", AtOnce, 9},
        {"no argument", true, "addTag", "[]", "add-tag", R"({"tag":null})", AtOnce, 9},
        {"null argument", true, "removeTag", "[null]", "remove-tag", R"({"tag":null})", AtOnce, 9},
        {"text instead of an object", true, "addTag", R"(["vip"])", "add-tag", R"({"tag":null})", AtOnce, 9},
        {"remove all tags", true, "removeAllTags", "[]", "remove-all-tags", "{}", Later, 1},
        {"remove all tags, odd arguments", true, "removeAllTags", R"([1,{"tag":5},null])", "remove-all-tags",
         "{}", Later, 1},
        {"remove all tags before a token", false, "removeAllTags", "[]", "remove-all-tags", "{}", AtOnce, 9},
        {"alias with type", true, "addAlias", R"([{"value":"u1","type":"QQ"}])", "add-alias",
         R"({"alias":"u1","type":"QQ"})", Later, 1},
        {"alias without type", true, "setAlias", R"([{"value":"u1"}])", "set-alias",
         R"({"alias":"u1","type":null})", Later, 1},
        {"alias with a numeric type", true, "setAlias", R"([{"value":"u1","type":3}])", "set-alias",
         R"({"alias":"u1","type":3})", Later, 1},
        {"remove alias", true, "removeAlias", R"([{"value":"u1","type":"QQ"}])", "remove-alias",
         R"({"alias":"u1","type":"QQ"})", Later, 1},
        {"alias before a token", false, "removeAlias", R"([{"value":"u1"}])", "remove-alias",
         R"({"alias":"u1","type":null})", AtOnce, 9},
        {"alias, no argument", true, "addAlias", "[]", "add-alias", R"({"alias":null,"type":null})", AtOnce,
         9},
        {"empty alias", true, "addAlias", R"([{"value":"","type":"QQ"}])", "add-alias",
         R"({"alias":"","type":"QQ"})", AtOnce, 9},
        {"numeric alias", true, "setAlias", R"([{"value":7}])", "set-alias", R"({"alias":7,"type":null})",
         AtOnce, 9},
        {"alias as a list", true, "setAlias", R"([{"value":["u1"]}])", "set-alias",
         R"({"alias":["u1"],"type":null})", AtOnce, 9},
        {"very long alias", true, "setAlias", "[{\"value\":" + longText + "}]", "set-alias",
         "{\"alias\":" + longText + ",\"type\":null}", Later, 1},
    };
    // Every case boots afresh so tokens, service state and log rows from an earlier case cannot
    // leak in; clearLog after the token keeps only this call's rows.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        if (c.token)
            giveToken();
        clearLog();

        call("c", c.action, Json::parse(c.arguments));
        auto rows = pushKitRows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["op"], c.op);
        EXPECT_EQ(Json(rows[0]["args"]), Json::parse(c.loggedArgs));
        // call() runs the action directly, so a result seen here was sent inside the action,
        // before any clock advance.
        EXPECT_EQ(resultsFor("c").size(), c.when == AtOnce ? 1u : 0u);

        // Ten seconds is far past the 0.5 s latency, so by now a Later answer has come and an
        // AtOnce one must not have been repeated.
        advance(10);
        auto results = resultsFor("c");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0]["status"], c.status);
        EXPECT_EQ(results[0]["message"], nullptr);
        EXPECT_EQ(results[0]["keep"], false);
        if (c.when == Later) {
            // 0.5 is when the service answer reaches the page under the default latency.
            EXPECT_EQ(results[0]["t"], 0.5);
        }
    }
}

// The calls are queued back to back and all answered within the 1 s advance. Tags {a,b,c} minus b
// leave {a,c}. An alias with no type, or with an empty type, is stored under "NONE", so u1 and u2
// land there. q1 is added and then removed under "QQ", which leaves that set empty.
TEST_F(PushTest, TheServiceKeepsWhatTheOperationsChanged) {
    giveToken();
    call("1", "addTag", R"([{"tag":["a","b","c"]}])"_json);
    call("2", "removeTag", R"([{"tag":"b"}])"_json);
    call("3", "setAlias", R"([{"value":"u1"}])"_json);
    call("4", "addAlias", R"([{"value":"u2","type":""}])"_json);
    call("5", "addAlias", R"([{"value":"q1","type":"QQ"}])"_json);
    call("6", "removeAlias", R"([{"value":"q1","type":"QQ"}])"_json);
    advance(1);
    auto& service = kits::PushService::shared();
    std::string token = kToken;
    EXPECT_EQ(service.tags(token), (std::set<std::string>{"a", "c"}));
    EXPECT_EQ(service.aliases(token, "NONE"), (std::set<std::string>{"u1", "u2"}));
    EXPECT_TRUE(service.aliases(token, "QQ").empty());

    // An empty argument array is enough: removeAllTags takes no input and clears every tag kept
    // for the token.
    call("7", "removeAllTags", Json::array());
    advance(1);
    EXPECT_TRUE(service.tags(token).empty());
}

// Every action is run against each service answer kind: "ok" and "failed" both give status 1,
// "unreadable" gives 9, and "silent" never answers, even 600 s later. With a 1.5 s latency, every
// result carries t = 1.5.
TEST_F(PushTest, EachAnswerKindOfTheServiceGivesItsResult) {
    struct Case {
        const char* answer;
        std::optional<int> status; // none: never answered
    };
    const Case cases[] = {{"ok", 1}, {"failed", 1}, {"unreadable", 9}, {"silent", std::nullopt}};
    const std::pair<const char*, Json> actions[] = {
        {"addTag", R"([{"tag":"vip"}])"_json},    {"removeTag", R"([{"tag":["a"]}])"_json},
        {"removeAllTags", Json::array()},         {"addAlias", R"([{"value":"u1","type":"QQ"}])"_json},
        {"setAlias", R"([{"value":"u1"}])"_json}, {"removeAlias", R"([{"value":"u1"}])"_json},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.answer);
        boot();
        giveToken();
        setService(c.answer, 1.5);
        // The call id equals the action name, so resultsFor can pick out each action's own answer.
        for (auto& [action, arguments] : actions)
            call(action, action, arguments);
        advance(1);
        // At t = 1, before the 1.5 s latency has passed, no action may have answered yet.
        EXPECT_TRUE(events("result").empty());
        advance(600);
        for (auto& [action, arguments] : actions) {
            SCOPED_TRACE(action);
            auto results = resultsFor(action);
            if (!c.status) {
                EXPECT_TRUE(results.empty());
                continue;
            }
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0]["status"], *c.status);
            EXPECT_EQ(results[0]["message"], nullptr);
            EXPECT_EQ(results[0]["t"], 1.5);
        }
    }
}

// "first" waits 2 s for an unreadable answer, and "second" waits 0.5 s for an ok one. The log
// therefore holds second (t 0.5, status 1) before first (t 2, status 9), and each status must
// reach the id it belongs to.
TEST_F(PushTest, AnswersInReverseOrderEachReachTheirOwnCall) {
    giveToken();
    setService("unreadable", 2);
    call("first", "addTag", R"([{"tag":"a"}])"_json);
    setService("ok", 0.5);
    call("second", "setAlias", R"([{"value":"u1"}])"_json);
    advance(5);

    auto results = events("result");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]["id"], "second");
    EXPECT_EQ(results[0]["status"], 1);
    EXPECT_EQ(results[0]["t"], 0.5);
    EXPECT_EQ(results[1]["id"], "first");
    EXPECT_EQ(results[1]["status"], 9);
    EXPECT_EQ(results[1]["t"], 2);
}

// A reload after the call still lets its pending answer through: after 1 s the page gets status 1
// for "c".
TEST_F(PushTest, AReloadCancelsNoPendingAnswer) {
    giveToken();
    call("c", "addTag", R"([{"tag":"a"}])"_json);
    run(R"({"load":"reload"})");
    advance(1);
    ASSERT_EQ(resultsFor("c").size(), 1u);
    EXPECT_EQ(resultsFor("c")[0]["status"], 1);
}

} // namespace
