/*
 * Exercises the help-desk plug-in's screens: GdViewController, whose type decides between showing
 * the ticket list and closing, and kfViewController, the chat screen with its own bar. Tests drive
 * them either directly, with a RecordingDelegate noting each close together with the present and
 * dismiss log counts at that instant, or through AppFixture's run() with JSON lines for calls,
 * taps and time, reading answers back with events(). They check that the answer to the page goes
 * out before any present or dismiss, that a chat screen closes once, and that the page cannot
 * present while the ticket list shows. They also check what each screen holds and releases.
 */
#include "support/AppFixture.h"

#include <Plugins/HelpDesk/GdViewController.h>
#include <Plugins/HelpDesk/kf.h>
#include <Plugins/HelpDesk/kfViewController.h>

#include <container/CallRecord.h>
#include <container/WebViewController.h>
#include <kits/HelpDeskChatManager.h>
#include <kits/HelpDeskConfig.h>
#include <ui/AlertView.h>
#include <ui/Application.h>
#include <ui/BarButtonItem.h>
#include <ui/NavigationBar.h>
#include <ui/NavigationController.h>
#include <ui/NavigationItem.h>
#include <ui/View.h>
#include <ui/Window.h>

#include <foundation/MainQueue.h>

namespace {

using testing_support::AppFixture;

// Records each close and what had happened to the screen's page at that moment.
class RecordingDelegate : public ViewerDelegate {
public:
    // Both close kinds go through record, so calls, presentsSeen and dismissalsSeen line up index
    // by index.
    void onClose(const container::CallRecordPtr& command) override { record("onClose", command); }
    void onClose2(const container::CallRecordPtr& command) override { record("onClose2", command); }

    std::vector<std::string> calls;
    std::vector<std::size_t> presentsSeen;   // `present` lines in the log when the answer went out
    std::vector<std::size_t> dismissalsSeen; // `dismiss` lines in the log when the answer went out

private:
    void record(const std::string& name, const container::CallRecordPtr& command) {
        // A missing command or callback id is recorded as "none", as in the code-only close at the
        // end of AChatScreenClosesOnceAndTheFirstCloseWins.
        calls.push_back(name + ":" + (command && command->callbackId() ? *command->callbackId() : "none"));
        presentsSeen.push_back(foundation::DeviceLog::shared().linesOf("present").size());
        dismissalsSeen.push_back(foundation::DeviceLog::shared().linesOf("dismiss").size());
    }
};

class HelpDeskScreensTest : public AppFixture {
protected:
    std::shared_ptr<container::WebViewController> page() { return container::WebViewController::current(); }
    void advance(double seconds) {
        // MainQueue takes nanoseconds: advance(0.3) becomes 300000000.
        foundation::MainQueue::shared().advance(foundation::MainQueue::Nanoseconds(seconds * 1e9));
    }
    std::shared_ptr<RecordingDelegate> m_delegate = std::make_shared<RecordingDelegate>();
};

// Each row sets a type, fires one event, then checks the type left behind and whether the ticket
// list was pushed (one kit event, two controllers on the stack). It also checks whether the screen
// closed with onClose2. On appearing, type 1 closes while 0, 2 and -1 show the list and become 1.
// A click always closes and leaves 0. Loading the view alone turns 7 into 0.
TEST_F(HelpDeskScreensTest, HostScreenTypeStateTable) {
    enum class Event { ViewLoaded, WillAppear, ClickLeftButton };
    struct Case {
        const char* name;
        int type;
        Event event;
        bool showsList, closes;
        int next;
    } cases[] = {
        {"new, view loaded", 7, Event::ViewLoaded, false, false, 0},
        {"0, about to appear", 0, Event::WillAppear, true, false, 1},
        {"1, about to appear", 1, Event::WillAppear, false, true, 0},
        {"other value, about to appear", 2, Event::WillAppear, true, false, 1},
        {"negative value, about to appear", -1, Event::WillAppear, true, false, 1},
        {"0, click", 0, Event::ClickLeftButton, false, true, 0},
        {"1, click", 1, Event::ClickLeftButton, false, true, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        auto delegate = std::make_shared<RecordingDelegate>();
        auto shown = std::make_shared<ui::ViewController>();
        auto host = std::make_shared<GdViewController>();
        auto navigation = ui::NavigationController::create(host);
        auto window = ui::Window::create({0, 0, 375, 667}); // only a screen on show presents
        window->addSubview(navigation->view());
        host->setDelegate(delegate);
        host->setOrientationDelegate(shown);
        host->setcommand(container::CallRecord::create("f", "kf", "fankui", nlohmann::json::array()));
        host->setType(c.type);
        // Loading the view resets the type (the row with 7 ends at 0), so rows that go on to an
        // event set the type again after loading.
        host->view();
        if (c.event != Event::ViewLoaded)
            host->setType(c.type);
        if (c.event == Event::WillAppear)
            host->viewWillAppear(false);
        else if (c.event == Event::ClickLeftButton)
            host->clickLeftButton();
        EXPECT_EQ(host->type(), c.next);
        EXPECT_EQ(events("kit").size(), c.showsList ? 1u : 0u);
        EXPECT_EQ(navigation->viewControllers().size(), c.showsList ? 2u : 1u);
        EXPECT_EQ(delegate->calls,
                  c.closes ? std::vector<std::string>{"onClose2:f"} : std::vector<std::string>{});
        // The screen given as orientation delegate is presented by the navigation controller
        // exactly when the host closes.
        EXPECT_EQ(shown->presentingViewController() == navigation, c.closes);
        if (c.closes) {
            // Zero present lines had been logged when onClose2 went out. The one-second advance
            // lets the presentation finish before the next row.
            EXPECT_EQ(delegate->presentsSeen, std::vector<std::size_t>{0}) << "the answer goes out first";
            advance(1);
        }
    }
}

// The bar is the view's last subview. It spans the view's width at height 60 and follows a frame
// change from 320 to 568. setTitle on the screen does not reach the bar's top item, whose title
// stays as built.
TEST_F(HelpDeskScreensTest, ChatScreenBarFollowsTheViewsWidth) {
    auto screen = std::make_shared<kfViewController>();
    screen->view()->setFrame({0, 0, 320, 480});
    auto view = screen->view();
    auto bar = std::dynamic_pointer_cast<ui::NavigationBar>(view->subviews().back());
    ASSERT_TRUE(bar);
    EXPECT_EQ(screen->title(), "PELAGO");
    EXPECT_EQ(bar->frame(), (ui::Rect{0, 0, 320, 60}));
    view->setFrame({0, 0, 568, 320});
    EXPECT_EQ(bar->frame(), (ui::Rect{0, 0, 568, 60}));
    screen->setTitle("other");
    auto item = bar->topItem();
    EXPECT_EQ(item->title(), "PELAGO");
    EXPECT_EQ(item->leftBarButtonItem()->style(), ui::BarButtonItem::Plain);
    EXPECT_EQ(item->rightBarButtonItem()->style(), ui::BarButtonItem::Plain);
}

// For each way of closing (返回, 反馈, or the first button of the no-agent alert), the delegate gets
// exactly one call carrying callback id c while no dismiss line exists yet. The no-agent alert
// flag ends false, and one dismissal follows.
TEST_F(HelpDeskScreensTest, ChatScreenClosesAnswerFirstAndTurnTheAlertFlagOff) {
    struct Case {
        const char* name;
        std::function<void(kfViewController&)> close;
        std::string call;
    } cases[] = {
        {"back", [](kfViewController& s) { s.clickLeftButton(); }, "onClose2:c"},
        {"feedback", [](kfViewController& s) { s.clickRightButton(); }, "onClose:c"},
        {"no-agent alert",
         [](kfViewController&) {
             kits::HelpDeskChatManager::shared().noAgentOnline();
             ui::Application::shared().alerts().back()->tapButton(0);
         },
         "onClose:c"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        auto delegate = std::make_shared<RecordingDelegate>();
        auto screen = std::make_shared<kfViewController>();
        // The weak reference shows whether anything other than the test's own pointer keeps the
        // screen alive after its dismissal ends.
        std::weak_ptr<kfViewController> watched = screen;
        screen->setDelegate(delegate);
        page()->presentViewController(screen, true, nullptr);
        advance(0.3);
        // The command is set only after presenting, so the close answers with callback id c.
        screen->setcommand(container::CallRecord::create("c", "kf", "chat", nlohmann::json::array()));
        c.close(*screen);
        EXPECT_EQ(delegate->calls, std::vector<std::string>{c.call});
        EXPECT_EQ(delegate->dismissalsSeen, std::vector<std::size_t>{0});
        EXPECT_FALSE(screen->showsNoAgentAlert());
        EXPECT_EQ(events("dismiss").size(), 1u);
        screen.reset();
        advance(0.3);
        EXPECT_TRUE(watched.expired()) << "nothing holds a dismissed chat screen";
    }
}

// Whichever close comes first decides the one result's status. 返回 first gives 1. 反馈 first, or any
// sequence that raises the no-agent alert, gives 9. Every row ends with exactly one result and one
// dismiss line, whatever taps follow.
TEST_F(HelpDeskScreensTest, AChatScreenClosesOnceAndTheFirstCloseWins) {
    const std::string back = R"({"tap":{"bar-button":"返回"}})",
                      feedback = R"({"tap":{"bar-button":"反馈"}})", noAgent = R"({"help-desk":"no-agent"})",
                      alert = R"({"tap":{"alert":0}})";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int status;
    } cases[] = {
        {"返回, then 反馈", {back, feedback}, 1},
        {"反馈, then 返回", {feedback, back}, 9},
        {"返回 under the alert, then the alert", {noAgent, back, alert}, 9},
        {"the alert, then 返回", {noAgent, alert, back}, 9},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        run(R"({"call":["c","kf","chat",[]]})");
        // One second lets the chat screen finish presenting before the taps run.
        run(R"({"advance":1})");
        for (auto& line : c.lines)
            run(line);
        run(R"({"advance":1})");
        auto results = events("result");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0]["status"], c.status);
        EXPECT_EQ(events("dismiss").size(), 1u);
    }

    // Closing by code, whatever the taps could reach.
    auto delegate = std::make_shared<RecordingDelegate>();
    auto screen = std::make_shared<kfViewController>();
    screen->setDelegate(delegate);
    screen->clickLeftButton();
    screen->clickRightButton();
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"onClose2:none"});
}

// While the fankui ticket list shows, both a kf chat call and a cycPlugin chat call are refused.
// Nothing is presented, two results come back with c1's status 9, and two warnings reach the log.
TEST_F(HelpDeskScreensTest, WhileTheTicketListShowsThePageCannotPresent) {
    run(R"({"call":["f1","kf","fankui",[]]})");
    run(R"({"advance":0.3})");
    clearLog();
    run(R"({"call":["c1","kf","chat",[]]})");
    run(R"({"call":["c2","cycPlugin","chat",[{"uid":"u"}]]})");
    EXPECT_TRUE(events("present").empty());
    EXPECT_EQ(page()->presentedViewController(), nullptr) << "nothing stays presented out of sight";
    auto results = events("result");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]["id"], "c1");
    EXPECT_EQ(results[0]["status"], 9);
    EXPECT_EQ(events("log").size(), 2u) << "each refusal is a warning in the system log";

    // After 返回 on the list and 0.3 s, a new chat call presents again and no result is sent at
    // once.
    run(R"({"tap":"back"})");
    run(R"({"advance":0.3})");
    clearLog();
    run(R"({"call":["c3","kf","chat",[]]})");
    run(R"({"advance":0.3})");
    EXPECT_EQ(events("present").size(), 1u) << "the help-desk chat opens again";
    EXPECT_TRUE(events("result").empty());
}

// kf holds a chat screen it builds for a call only until it is presented. Right after the call the
// screen exists with no command. Once presented, the plug-in's pointer is null and the screen
// carries c1. Closing and waiting frees it. The next call builds a fresh screen with the no-agent
// alert flag on and kf as its delegate.
TEST_F(HelpDeskScreensTest, ChatScreensAreNewPerCallAndHeldOnlyUntilPresented) {
    run(R"({"call":["c1","kf","chat",[]]})");
    auto plugin = std::dynamic_pointer_cast<kf>(page()->getCommandInstance("kf"));
    ASSERT_TRUE(plugin);
    std::weak_ptr<kfViewController> first = plugin->chat();
    ASSERT_TRUE(first.lock());
    EXPECT_EQ(first.lock()->m_command(), nullptr);
    run(R"({"advance":0.3})");
    EXPECT_EQ(plugin->chat(), nullptr);
    EXPECT_EQ(first.lock()->m_command()->callbackId(), "c1");
    run(R"({"tap":{"bar-button":"返回"}})");
    run(R"({"advance":0.3})");
    EXPECT_TRUE(first.expired());

    run(R"({"call":["c2","kf","chat",[]]})");
    auto second = plugin->chat();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->showsNoAgentAlert());
    EXPECT_EQ(second->delegate(), plugin);
}

// The page ends up presented over kefuna's screen after 返回 on the list. Resetting m_device must
// still let both the kf plug-in and the page controller expire.
TEST_F(HelpDeskScreensTest, ShuttingDownReleasesThePagePresentedOverTheHostScreen) {
    run(R"({"call":["f1","kf","fankui",[]]})");
    run(R"({"advance":0.3})");
    run(R"({"tap":"back"})");
    run(R"({"advance":0.3})");
    std::weak_ptr<container::Plugin> plugin = page()->getCommandInstance("kf");
    std::weak_ptr<container::WebViewController> pageController = page();
    ASSERT_EQ(std::dynamic_pointer_cast<kf>(plugin.lock())->kefuna()->presentedViewController(), page());
    m_device.reset();
    EXPECT_TRUE(plugin.expired());
    EXPECT_TRUE(pageController.expired());
}

} // namespace

namespace {

// The second init's object replaces the user as a whole. The user built from it has no userName
// and an email made from the username, and the kit's current user is the plug-in's. Both inits
// answer once time advances.
TEST_F(HelpDeskScreensTest, EachInitReplacesTheUserTheKitHolds) {
    run(R"({"call":["i1","kf","init",[{"username":"alice","nikyname":"Alice"}]]})");
    run(R"({"call":["i2","kf","init",[{"username":"bob"}]]})");
    auto plugin = std::dynamic_pointer_cast<kf>(page()->getCommandInstance("kf"));
    auto user = plugin->user();
    ASSERT_TRUE(user);
    EXPECT_EQ(kits::HelpDeskConfig::shared().currentUser(), user);
    EXPECT_EQ(user->userName(), std::nullopt);
    EXPECT_EQ(user->email(), "bob@users.vorsel.example");
    run(R"({"advance":1})");
    EXPECT_EQ(events("result").size(), 2u);
}

} // namespace
