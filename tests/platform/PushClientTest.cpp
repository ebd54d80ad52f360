#include "support/AppFixture.h"

#include <kits/PushClient.h>

#include <foundation/PlatformReset.h>

#include <gtest/gtest.h>

#include <memory>

using Json = nlohmann::json;

namespace {

// Plays the push service and the device's registration through script lines.
class PushClientTest : public testing_support::AppFixture {
protected:
    void giveToken() { run(R"({"token":"0a1b2c3d"})"); }
    void advance(double seconds) { run(Json{{"advance", seconds}}.dump()); }
    void setService(const std::string& answer, double latency) {
        run(Json{{"push-service", {{"answer", answer}, {"latency", latency}}}}.dump());
    }
};

// The completion holds the caller's objects (for the plug-in: itself and the call record); the
// client must let go of it once it has run, and of an unanswered one when the client goes.
TEST_F(PushClientTest, LetsGoOfEachCompletion) {
    struct Case {
        const char* name;
        bool token;
        const char* answer;
        bool releasedAfterAnswer;
    };
    const Case cases[] = {
        {"failed at once", false, "ok", true},
        {"answered", true, "ok", true},
        {"unreadable", true, "unreadable", true},
        {"never answered", true, "silent", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        if (c.token)
            giveToken();
        setService(c.answer, 0.5);
        auto held = std::make_shared<int>(0);
        std::weak_ptr<int> watch = held;
        int calls = 0;
        kits::PushClient::shared()->setAlias("u1", nullptr,
                                             [held = std::move(held), &calls](auto&, auto&) { ++calls; });
        advance(10);
        EXPECT_EQ(calls, c.releasedAfterAnswer ? 1 : 0);
        EXPECT_EQ(watch.expired(), c.releasedAfterAnswer);
        foundation::resetPlatform();
        EXPECT_TRUE(watch.expired()) << "the client goes with the platform";
    }
}

} // namespace
