/*
 * Runs probe plug-in calls through the booted container and checks the result events that reach
 * the page. It also checks that an attached plug-in reads the container's settings, and a detached
 * one reads none.
 */
#include "support/ProbePlugin.h"

#include <container/Settings.h>

#include <gtest/gtest.h>

namespace {

using CommandDelegateTest = testing_support::ProbeAppFixture;

TEST_F(CommandDelegateTest, ResultsReachThePageUnderTheirCallbackId) {
    bootWithProbe(false);
    clearLog();
    run(R"({"call":["a","probe","answer",[]]})");
    run(R"({"call":["n","probe","nothing",[]]})");
    // A null callback id still runs the action, but its result produces no event, so only two
    // results arrive.
    run(R"({"call":[null,"probe","answer",[]]})");
    auto results = events("result");
    ASSERT_EQ(results.size(), 2u) << "a result for no callback id reaches no page";
    EXPECT_EQ(results[0].dump(), R"({"t":0,"ev":"result","id":"a","status":1,"message":"hi","keep":false})");
    // An action that answers nothing gives status 0 and a null message.
    EXPECT_EQ(results[1].dump(), R"({"t":0,"ev":"result","id":"n","status":0,"message":null,"keep":false})");
}

TEST_F(CommandDelegateTest, APluginReadsTheContainersSettingsAndNoneOnceDetached) {
    bootWithProbe(false);
    auto plugin = probe();
    // Settings come from config.xml by name and can be read as text, boolean or number; an absent
    // one reads as nullopt.
    EXPECT_EQ(plugin->settings().text("splashscreendelay"), "3000");
    EXPECT_EQ(plugin->settings().boolean("StatusBarOverlaysWebView"), false);
    EXPECT_EQ(plugin->settings().number("FadeSplashScreenDuration"), 3000);
    EXPECT_EQ(plugin->settings().text("NoSuchSetting"), std::nullopt);

    // A plug-in never attached to a container sees an empty settings set.
    auto detached = std::make_shared<testing_support::ProbePlugin>();
    EXPECT_TRUE(detached->settings().all().empty());
}

} // namespace
