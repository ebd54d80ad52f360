/*
 * Drives the AnalyticsPlugin through JSON call commands on the app fixture and checks both the
 * device log's analytics rows and the shared AnalyticsClient's own counters. init is expected to
 * start the client on every call and answer with an empty success. Page and event reports produce
 * no answer at all, and they reach the client only when their arguments have the expected JSON
 * types. Reports sent before any init are still recorded, and a later init neither replays nor
 * drops them.
 */
#include "support/AppFixture.h"

#include <kits/AnalyticsClient.h>

using testing_support::AppFixture;
using Json = nlohmann::json;
using namespace nlohmann::literals;

namespace {

class AnalyticsTest : public AppFixture {
protected:
    // Builds {"call":[id,"AnalyticsPlugin",action,args]} with the arguments parsed from text, so a
    // malformed arguments string throws inside the test rather than reaching the plugin.
    void call(const std::string& id, const std::string& action, const std::string& arguments) {
        run(Json{{"call", {id, "AnalyticsPlugin", action, Json::parse(arguments)}}}.dump());
    }
    // Keeps only "kit" lines written by the analytics kit, leaving out the system, chat and push
    // rows from launch.
    std::vector<foundation::DeviceLog::Line> analyticsRows() const {
        std::vector<foundation::DeviceLog::Line> out;
        for (auto& line : events("kit"))
            if (line["kit"] == "analytics")
                out.push_back(line);
        return out;
    }
};

TEST_F(AnalyticsTest, InitStartsTheClientEachTimeAndAnswersEmpty) {
    // Drops the launch rows so that log()[0] below is the first init's own row.
    clearLog();
    call("i1", "init", "[]");
    call("i2", "init", R"(["ignored"])");

    auto rows = analyticsRows();
    ASSERT_EQ(rows.size(), 2u);
    for (auto& row : rows) {
        EXPECT_EQ(row["op"], "start");
        // The start arguments are the same both times; the extra argument in the second call
        // changes nothing.
        EXPECT_EQ(Json(row["args"]),
                  R"({"appKey":"3a7e1c9b5d2f8a4c6e0b1d7f","policy":1,"channel":"APPSTORE"})"_json);
    }
    auto results = events("result");
    ASSERT_EQ(results.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(results[i]["id"], i == 0 ? "i1" : "i2");
        EXPECT_EQ(results[i]["status"], 0);
        EXPECT_EQ(results[i]["message"], nullptr);
        EXPECT_EQ(results[i]["keep"], false);
    }
    // The start is logged before the answer.
    EXPECT_EQ(log()[0]["ev"], "kit");
    // The count is 2 because a second init restarts the client rather than being skipped.
    EXPECT_EQ(kits::AnalyticsClient::shared().startCount(), 2);
}

TEST_F(AnalyticsTest, ReportsPassToTheClientWithoutAnAnswer) {
    // A 20000-character name checks that nothing shortens long strings on the way to the client.
    const std::string longName(20000, 'p');
    struct Case {
        const char* name;
        const char* action;
        std::string arguments; // JSON
        std::string row;       // the client call as logged, JSON; empty: no call
    };
    const Case cases[] = {
        {"page start", "pageStart", R"(["home"])", R"({"op":"page-begin","args":{"page":"home"}})"},
        {"page end", "pageEnd", R"(["home","extra"])", R"({"op":"page-end","args":{"page":"home"}})"},
        {"event", "pageEvent", R"(["buy"])", R"({"op":"event","args":{"id":"buy"}})"},
        {"event with three arguments", "pageEventPram", R"(["E","V","X"])",
         R"({"op":"event","args":{"id":"E","attributes":{"key":"V"}}})"},
        {"empty page name", "pageStart", R"([""])", R"({"op":"page-begin","args":{"page":""}})"},
        {"empty event id", "pageEventPram", R"(["",""])",
         R"({"op":"event","args":{"id":"","attributes":{"key":""}}})"},
        {"very long page name", "pageEnd", "[\"" + longName + "\"]",
         R"({"op":"page-end","args":{"page":")" + longName + "\"}}"},
        {"page, no argument", "pageStart", "[]", ""},
        {"page, null", "pageEnd", "[null]", ""},
        {"page, a number", "pageStart", "[5]", ""},
        {"event, an object", "pageEvent", R"([{"id":"buy"}])", ""},
        {"event, a list", "pageEvent", R"([["buy"]])", ""},
        {"attributes, value left out", "pageEventPram", R"(["E"])", ""},
        {"attributes, value a number", "pageEventPram", R"(["E",3])", ""},
        {"attributes, id null", "pageEventPram", R"([null,"V"])", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        // clearLog does not reset the shared client, so its record count is measured as a
        // difference from before the call.
        auto before = kits::AnalyticsClient::shared().records().size();
        call("c", c.action, c.arguments);
        // Advancing the clock by 10 gives any delayed answer time to appear before the test
        // asserts there is none.
        run(R"({"advance":10})");

        EXPECT_TRUE(events("result").empty());
        auto rows = analyticsRows();
        auto recorded = kits::AnalyticsClient::shared().records().size() - before;
        // An empty row marks a rejected argument, such as a number, null, an object or a missing
        // value: neither a log row nor a client record may appear.
        if (c.row.empty()) {
            EXPECT_TRUE(rows.empty());
            EXPECT_EQ(recorded, 0u);
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        auto want = Json::parse(c.row);
        EXPECT_EQ(Json(rows[0]["op"]), want["op"]);
        EXPECT_EQ(Json(rows[0]["args"]), want["args"]);
        EXPECT_EQ(recorded, 1u);
    }
}

TEST_F(AnalyticsTest, ReportsBeforeInitReachTheClient) {
    // With no init yet, startCount stays 0, but both reports are kept in order: "early" first,
    // then the PageEnd for a page that was never begun.
    call("e", "pageEvent", R"(["early"])");
    call("p", "pageEnd", R"(["never-begun"])");
    auto& client = kits::AnalyticsClient::shared();
    EXPECT_EQ(client.startCount(), 0);
    ASSERT_EQ(client.records().size(), 2u);
    EXPECT_EQ(client.records()[0].name, "early");
    EXPECT_EQ(client.records()[1].kind, kits::AnalyticsClient::Kind::PageEnd);

    // init starts the client once and leaves the two earlier records as they are.
    call("i", "init", "[]");
    EXPECT_EQ(client.startCount(), 1);
    EXPECT_EQ(client.records().size(), 2u);
}

} // namespace
