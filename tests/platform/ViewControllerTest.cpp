/*
 * Tests modal presentation between view controllers, on a main queue whose clock each test
 * advances by hand. Once an animated presentation finishes, the presenter leaves the window, and a
 * second presentation is refused while one is up. A dismissal asked for mid-transition waits until
 * the presentation finishes. Before version 5.0 the presenter is given as the presented
 * controller's parent.
 */
#include "support/PlatformFixture.h"
#include "support/RecordingScreen.h"

#include <ui/Screen.h>
#include <ui/ViewController.h>
#include <ui/Window.h>

#include <foundation/DeviceLog.h>
#include <foundation/MainQueue.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testing_support::RecordingScreen;

namespace {

using ViewControllerTest = testing_support::PlatformFixture;

// A screen shown in a visible window, ready to present.
std::shared_ptr<ui::Window> showInWindow(const std::shared_ptr<ui::ViewController>& controller) {
    // A 375 by 667 window, made key and visible so the root controller's view is in a window and
    // can present.
    auto window = ui::Window::create({0, 0, 375, 667});
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    return window;
}

TEST_F(ViewControllerTest, PresentationCoversThePresenterUntilDismissed) {
    auto window = ui::Window::create({0, 0, 320, 480});
    auto base = std::make_shared<RecordingScreen>("Base");
    window->setRootViewController(base);
    window->makeKeyAndVisible();
    auto modal = std::make_shared<RecordingScreen>("Modal");
    int completions = 0;
    base->presentViewController(modal, true, [&] { ++completions; });
    EXPECT_EQ(modal->presentingViewController(), base);
    EXPECT_EQ(base->view()->window(), window) << "still in the window while the transition runs";
    EXPECT_EQ(completions, 0);
    // Three tenths of a second finishes the animated presentation; both the completion and the
    // presenter's removal wait for it.
    foundation::MainQueue::shared().advance(foundation::MainQueue::kSecond * 3 / 10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(base->view()->window(), nullptr) << "a full-screen presentation takes the presenter out";

    // The refused presentation never calls its completion and adds no "present" log line, as the
    // single line counted later shows.
    base->presentViewController(std::make_shared<RecordingScreen>("Other"), false, [&] { ++completions; });
    EXPECT_EQ(completions, 1) << "a presenter that is presenting refuses another";

    modal->dismissViewControllerAnimated(true, [&] { ++completions; });
    // The presenter returns to the window as soon as the dismissal starts, before its animation
    // runs.
    EXPECT_EQ(base->view()->window(), window);
    foundation::MainQueue::shared().advance(foundation::MainQueue::kSecond);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(modal->view()->window(), nullptr);
    EXPECT_EQ(base->presentedViewController(), nullptr);
    EXPECT_EQ(modal->presentingViewController(), nullptr);
    EXPECT_EQ(foundation::DeviceLog::shared().linesOf("present").size(), 1u);
    // Although the presented screen asked, the dismissal is logged as done by its presenter,
    // "Base".
    EXPECT_EQ(foundation::DeviceLog::shared().linesOf("dismiss")[0]["by"], "Base");
}

TEST_F(ViewControllerTest, DismissalAskedDuringThePresentationFollowsItsCompletion) {
    auto presenter = std::make_shared<ui::ViewController>();
    auto window = showInWindow(presenter);
    auto presented = std::make_shared<ui::ViewController>();
    std::vector<std::string> order;
    presenter->presentViewController(presented, true, [&] { order.push_back("presented"); });
    // Asked while the presentation is still animating, the dismissal is held back and logs nothing
    // yet.
    presenter->dismissViewControllerAnimated(true, [&] { order.push_back("dismissed"); });
    EXPECT_TRUE(foundation::DeviceLog::shared().linesOf("dismiss").empty());

    foundation::MainQueue::shared().advance(foundation::MainQueue::kSecond * 3 / 10);
    EXPECT_EQ(order, std::vector<std::string>{"presented"});
    // The held dismissal starts right after the presentation's completion and needs another three
    // tenths of a second of its own.
    EXPECT_EQ(foundation::DeviceLog::shared().linesOf("dismiss").size(), 1u);
    foundation::MainQueue::shared().advance(foundation::MainQueue::kSecond * 3 / 10);
    EXPECT_EQ(order, (std::vector<std::string>{"presented", "dismissed"}));
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(presented->presentingViewController(), nullptr);
}

TEST_F(ViewControllerTest, BeforeFiveThePresenterIsTheParent) {
    struct Case {
        const char* version;
        bool responds;
    } cases[] = {{"4.3", false}, {"5.0", true}, {"10.3", true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.version);
        ui::Device::current().configure(c.version, ui::Device::Phone, 1);
        auto presenter = std::make_shared<ui::ViewController>();
        auto window = showInWindow(presenter);
        auto presented = std::make_shared<ui::ViewController>();
        presenter->presentViewController(presented, false, nullptr);
        EXPECT_EQ(ui::ViewController::respondsToPresentingViewController(), c.responds);
        // On 4.3 the class reports no presentingViewController and the presented controller's
        // parent is the presenter; from 5.0 on it has no parent.
        EXPECT_EQ(presented->parentViewController(), c.responds ? nullptr : presenter);
        // Dismissing ends the presentation before the next case sets another version.
        presenter->dismissViewControllerAnimated(false, nullptr);
    }
}

} // namespace
