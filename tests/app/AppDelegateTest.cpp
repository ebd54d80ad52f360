/*
 * Boots the app through AppFixture and checks the AppDelegate through the device log, script
 * commands such as push, token, state and tap, and the delegate's public accessors. Launch is
 * expected to run in a fixed order and leave a 375 by 667 key window whose root is a
 * MainViewController. The remaining tests cover token text, relayed notifications, push alerts and
 * their taps, the badge, the URL cache, orientations, the page-loaded background colour and a
 * missing bundle setting.
 */
#include "support/AppFixture.h"

#include <shell/AppDelegate.h>
#include <shell/MainCommandDelegate.h>
#include <shell/MainViewController.h>

#include <container/CommandDelegate.h>
#include <container/CommandQueue.h>
#include <container/Notifications.h>
#include <container/WebView.h>
#include <container/WebViewController.h>
#include <ui/Application.h>
#include <ui/Window.h>

#include <foundation/Bundle.h>
#include <foundation/NotificationCenter.h>
#include <foundation/PropertyList.h>

#include <foundation/URLCache.h>
#include <fstream>

#include <gtest/gtest.h>

using testing_support::AppFixture;
using namespace nlohmann::literals;

namespace {

class AppDelegateTest : public AppFixture {};

// Turns each log line into its "ev" value, plus ":kit.op" when it has an "op"; for example,
// {"ev":"kit","kit":"push","op":"start"} becomes "kit:push.start".
std::vector<std::string> kinds(const std::vector<foundation::DeviceLog::Line>& lines) {
    std::vector<std::string> out;
    for (auto& line : lines) {
        std::string kind = line["ev"];
        if (line.contains("op"))
            kind += ":" + line["kit"].get<std::string>() + "." + line["op"].get<std::string>();
        out.push_back(kind);
    }
    return out;
}

TEST_F(AppDelegateTest, LaunchRunsInOrder) {
    // The cookie policy and URL cache are set before either service registers, and the window
    // steps come only after push logging is set.
    EXPECT_EQ(kinds(log()),
              (std::vector<std::string>{"kit:system.cookie-policy", "kit:system.url-cache",
                                        "kit:chat.register", "kit:push.start", "kit:push.register",
                                        "kit:push.logging", "root", "status-bar", "load", "load"}));
    auto delegate = appDelegate();
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate->window(), ui::Application::shared().keyWindow());
    EXPECT_EQ(delegate->window()->rootViewController(), delegate->viewController());
    EXPECT_EQ(delegate->window()->frame(), ui::Rect(0, 0, 375, 667));
    EXPECT_EQ(delegate->viewController()->className(), "MainViewController");
    EXPECT_TRUE(delegate->userInfo().empty());
    // The second kit row belongs to the URL cache: 8 MiB in memory and 32 MiB on disk, under the
    // path "nsurlcache".
    EXPECT_EQ(events("kit")[1]["args"].dump(), R"({"memory":8388608,"disk":33554432,"path":"nsurlcache"})");
}

TEST_F(AppDelegateTest, TheMainViewControllerMakesNoCommandDelegateOfItsOwn) {
    auto controller = appDelegate()->viewController();
    // The controller uses the container's own command delegate and queue, not the shell's
    // subclasses; typeid of the dereferenced queue matches only the exact base type.
    EXPECT_FALSE(std::dynamic_pointer_cast<MainCommandDelegate>(controller->commandDelegate()));
    auto& queue = *controller->commandQueue();
    EXPECT_EQ(typeid(queue), typeid(container::CommandQueue));
}

TEST_F(AppDelegateTest, TokenTextIsLowercaseHexWithoutSeparators) {
    std::vector<std::uint8_t> bytes(32);
    for (int i = 0; i < 32; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 0xA0);
    auto text = AppDelegate::tokenText(foundation::Data(bytes));
    // 32 bytes give 64 characters: two hex digits per byte, with no separators.
    ASSERT_EQ(text.size(), 64u);
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(text.substr(0, 8), "a0a7aeb5");
    // Empty data yields empty text.
    EXPECT_EQ(AppDelegate::tokenText(foundation::Data()), "");
}

TEST_F(AppDelegateTest, TokenAndRegistrationErrorAreRelayedAfterThePushClientSawThem) {
    clearLog();
    // The token's description form, with brackets, a blank and upper case, comes out as
    // "0a0b0c0d0e0f1011".
    run(R"({"token":"<0A0B0C0D 0E0F1011>"})");
    run(R"({"token-error":"no entitlement"})");
    // Each event reaches the push client before the matching notification goes out.
    EXPECT_EQ(kinds(log()), (std::vector<std::string>{"kit:push.token", "notify",
                                                      "kit:push.registration-error", "notify"}));
    EXPECT_EQ(events("notify")[0]["object"], "0a0b0c0d0e0f1011");
    EXPECT_EQ(events("notify")[1]["name"], "remote-error");
    auto error = R"({"domain":"device","code":3010,"description":"no entitlement"})"_json;
    EXPECT_EQ(nlohmann::json(events("notify")[1]["object"]), error) << "the error itself, not only its text";
    // The push client's row carries the same domain, code and description as the posted error.
    EXPECT_EQ(nlohmann::json(events("kit")[1]["args"]["error"]), error);
}

TEST_F(AppDelegateTest, PushShowsAnAlertOnlyWhileActive) {
    struct Case {
        const char* state;
        bool alert;
    } cases[] = {{"active", true}, {"inactive", false}, {"background", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.state);
        // The state is set before clearLog, so the state change's own lines are not counted.
        run(std::string(R"({"state":")") + c.state + "\"}");
        clearLog();
        run(R"({"push":{"aps":{"alert":"新消息"},"id":1}})");
        EXPECT_EQ(events("kit").size(), 2u) << "auto-alert off, then the hand-over";
        // userInfo takes the payload in every state, even when no alert is shown.
        EXPECT_EQ(appDelegate()->userInfo()["id"], 1);
        auto alerts = events("alert");
        ASSERT_EQ(alerts.size(), c.alert ? 1u : 0u);
        if (c.alert) {
            EXPECT_EQ(alerts[0].dump(),
                      R"({"t":0,"ev":"alert","title":"消息提示","message":"新消息","buttons":["确定"]})");
            // Tapping closes the alert, so the next case starts with none open.
            run(R"({"tap":{"alert":0}})");
        }
    }
}

TEST_F(AppDelegateTest, EitherOfTwoAlertsReportsTheLastPayload) {
    run(R"({"push":{"aps":{"alert":"one"},"n":1}})");
    run(R"({"push":{"aps":{"alert":"two"},"n":2}})");
    ASSERT_EQ(ui::Application::shared().alerts().size(), 2u);
    clearLog();
    run(R"({"tap":{"alert":0}})");
    // Index 0 is used twice: the first tap closes one alert and leaves the other at the front.
    run(R"({"tap":{"alert":0}})");
    auto clicks = events("kit");
    ASSERT_EQ(clicks.size(), 2u);
    for (auto& click : clicks) {
        EXPECT_EQ(click["op"], "click");
        // Both clicks carry n=2, because the delegate keeps a single userInfo and the second push
        // replaced it.
        EXPECT_EQ(click["args"]["payload"]["n"], 2);
    }
    EXPECT_NE(runExpectingError(R"({"tap":{"alert":0}})"), "") << "no alert is left";
}

TEST_F(AppDelegateTest, AlertTextFromPayload) {
    struct Case {
        const char* payload;
        std::optional<std::string> text;
    } cases[] = {
        {R"({"aps":{"alert":"hi"}})", "hi"},      {R"({"aps":{"alert":{"title":"T","body":"B"}}})", "B"},
        {R"({"aps":{"badge":1}})", std::nullopt}, {R"({"aps":"text"})", std::nullopt},
        {R"({"aps":{"alert":7}})", std::nullopt}, {R"({})", std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.payload);
        // A dictionary alert yields its "body"; a non-object "aps", an alert that is neither text
        // nor object, or no alert at all yields nullopt.
        EXPECT_EQ(AppDelegate::alertText(nlohmann::json::parse(c.payload)), c.text);
    }
    clearLog();
    // An empty push still shows an alert, but without a message line.
    run(R"({"push":{}})");
    EXPECT_EQ(events("alert")[0]["message"], nullptr) << "title and button only";
}

TEST_F(AppDelegateTest, EnteringTheBackgroundSetsTheBadgeToTheUnreadCount) {
    // The first background, with nothing unread, sets the badge to 0; after the chat reports 4,
    // the next background sets it to 4.
    run(R"({"state":"background"})");
    run(R"({"chat":{"unread":4}})");
    run(R"({"state":"background"})");
    auto badges = events("badge");
    ASSERT_EQ(badges.size(), 2u);
    EXPECT_EQ(badges[0]["value"], 0);
    EXPECT_EQ(badges[1]["value"], 4);
    EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), 4);
}

TEST_F(AppDelegateTest, OpenURLIsRelayedOnlyWhenThereIsOne) {
    auto& app = ui::Application::shared();
    clearLog();
    // A missing URL returns false and posts nothing; any present URL returns true and is posted,
    // whatever the source application, even an empty one.
    EXPECT_FALSE(app.deliverOpenURL(std::nullopt, "com.example"));
    EXPECT_TRUE(events("notify").empty());
    EXPECT_TRUE(app.deliverOpenURL(foundation::URL::withString("chatapp://pay?id=1"), "com.example.chatapp"));
    EXPECT_TRUE(app.deliverOpenURL(foundation::URL::withString("https://x.example/"), ""));
    auto notes = events("notify");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0]["name"], "open-url");
    EXPECT_EQ(notes[0]["object"], "chatapp://pay?id=1");
}

TEST_F(AppDelegateTest, LocalNotificationIsRelayed) {
    clearLog();
    run(R"({"local":{"alertBody":"x"}})");
    ASSERT_EQ(events("notify").size(), 1u);
    EXPECT_EQ(events("notify")[0]["object"]["alertBody"], "x");
}

TEST_F(AppDelegateTest, MemoryWarningEmptiesTheSharedURLCache) {
    auto cache = foundation::URLCache::sharedURLCache();
    // The start page's load put at least one response into the shared cache, so emptying it is
    // visible.
    EXPECT_GE(cache->cachedResponseCount(), 1u) << "the start page went through the cache";
    run(R"({"memory-warning":true})");
    EXPECT_EQ(cache->cachedResponseCount(), 0u);
    EXPECT_EQ(events("kit").back()["op"], "url-cache-cleared");
}

TEST_F(AppDelegateTest, AllFourOrientationsForEveryWindow) {
    auto& app = ui::Application::shared();
    // The same mask, 30, comes back whether the window is null or the app's own.
    EXPECT_EQ(appDelegate()->applicationSupportedInterfaceOrientationsForWindow(app, nullptr), 30);
    EXPECT_EQ(
        appDelegate()->applicationSupportedInterfaceOrientationsForWindow(app, appDelegate()->window().get()),
        30);
}

// Observes the page-loaded notification and records the web view's background at that moment.
class LoadWatcher : public foundation::Object {};

TEST_F(AppDelegateTest, WebViewIsBlackAlreadyWhenPageLoadedObserversRun) {
    // holdLoad keeps the start page from finishing, so the colour can be read before any load
    // completes.
    boot([](device::Options& o) { o.holdLoad = true; });
    auto webView = appDelegate()->viewController()->webView();
    ASSERT_TRUE(webView->backgroundColor());
    EXPECT_EQ(*webView->backgroundColor(), ui::Color::white())
        << "the container's colour until a load finishes";

    // The watcher serves only as the object the observer block is registered under.
    auto watcher = std::make_shared<LoadWatcher>();
    std::vector<std::string> seen;
    foundation::NotificationCenter::defaultCenter().addObserver(
        watcher, container::kPageDidLoadNotification,
        [&](const foundation::Notification&) { seen.push_back(webView->backgroundColor()->hex()); });
    run(R"({"load":"finish"})");
    // Resetting to white before the reload shows that the second black reading comes from the
    // reload itself.
    webView->setBackgroundColor(ui::Color::white());
    run(R"({"load":"reload"})");
    EXPECT_EQ(seen, (std::vector<std::string>{"#000000ff", "#000000ff"}));
}

TEST_F(AppDelegateTest, MissingServiceSettingIsAClearErrorAtLaunch) {
    testing_support::TemporaryFolder copy;
    std::filesystem::copy(testing_support::sampleBundle(), copy.path(),
                          std::filesystem::copy_options::recursive);
    auto plist = copy.path() / "Info.plist";
    auto text = *foundation::readFile(plist.string());
    auto at = text.find("<key>VorselPushAppKey</key>");
    // Renaming the key in a copy of the sample bundle makes the push key absent without touching
    // the shared sample.
    text.replace(at, std::string("<key>VorselPushAppKey</key>").size(), "<key>Unused</key>");
    std::ofstream(plist) << text;
    try {
        // boot is expected to throw a BundleError naming the absent key; returning normally fails
        // the test.
        boot([&](device::Options& o) { o.bundle = copy.path(); });
        ADD_FAILURE() << "launched without the push key";
    } catch (const foundation::BundleError& error) {
        EXPECT_NE(std::string(error.what()).find("VorselPushAppKey"), std::string::npos) << error.what();
    }
}

} // namespace
