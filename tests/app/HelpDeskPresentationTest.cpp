/*
 * Checks how ui::ViewController presents and dismisses screens in a window. A dismissal asked
 * while an animated presentation is still running waits for that presentation's completion. The
 * parent a presented screen reports depends on the configured system version. Making a presented
 * screen the window's root leaves it on show without a second appearance. Each test starts from a
 * reset platform with the device log's output set to null, and ends with the device configured
 * back to version 10.3, a phone.
 */
#include <device/Device.h>
#include <ui/Screen.h>
#include <ui/View.h>
#include <ui/ViewController.h>
#include <ui/Window.h>

#include <foundation/PlatformReset.h>
#include <foundation/DeviceLog.h>
#include <foundation/MainQueue.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class HelpDeskPresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::DeviceLog::shared().setOutput(nullptr);
        foundation::resetPlatform();
    }
    void TearDown() override {
        // Undoes the versions that BeforeFiveThePresenterIsTheParent configures, so its last case
        // does not carry into the next test.
        ui::Device::current().configure("10.3", ui::Device::Phone, 1);
        foundation::resetPlatform();
    }
};

// A screen shown in a visible window, ready to present.
std::shared_ptr<ui::Window> showInWindow(const std::shared_ptr<ui::ViewController>& controller) {
    auto window = ui::Window::create({0, 0, 375, 667});
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    return window;
}

TEST_F(HelpDeskPresentationTest, DismissalAskedDuringThePresentationFollowsItsCompletion) {
    auto presenter = std::make_shared<ui::ViewController>();
    auto window = showInWindow(presenter);
    auto presented = std::make_shared<ui::ViewController>();
    std::vector<std::string> order;
    // The dismissal is asked in the same turn as the animated presentation, so no dismiss line may
    // be logged yet.
    presenter->presentViewController(presented, true, [&] { order.push_back("presented"); });
    presenter->dismissViewControllerAnimated(true, [&] { order.push_back("dismissed"); });
    EXPECT_TRUE(foundation::DeviceLog::shared().linesOf("dismiss").empty());

    // After 0.3 s the presentation has ended and run its completion, and only then does the
    // waiting dismissal start, leaving one dismiss line. The second 0.3 s lets the dismissal end
    // and clear both links.
    foundation::MainQueue::shared().advance(foundation::MainQueue::kSecond * 3 / 10);
    EXPECT_EQ(order, std::vector<std::string>{"presented"});
    EXPECT_EQ(foundation::DeviceLog::shared().linesOf("dismiss").size(), 1u);
    foundation::MainQueue::shared().advance(foundation::MainQueue::kSecond * 3 / 10);
    EXPECT_EQ(order, (std::vector<std::string>{"presented", "dismissed"}));
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(presented->presentingViewController(), nullptr);
}

// Version 4.3 reports no presentingViewController support, so the presented screen gets the
// presenter as its parent. From 5.0 on the parent stays null.
TEST_F(HelpDeskPresentationTest, BeforeFiveThePresenterIsTheParent) {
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
        EXPECT_EQ(presented->parentViewController(), c.responds ? nullptr : presenter);
        // Without animation the dismissal ends at once, so the next version starts from an empty
        // presenter.
        presenter->dismissViewControllerAnimated(false, nullptr);
    }
}

class CountingController : public ui::ViewController {
public:
    void viewWillAppear(bool) override { ++appearances; }
    int appearances{0};
};

// Making the presented screen the root must not run viewWillAppear again or add a second copy of
// its view. The window keeps only the page's view, and the old root still records the
// presentation.
TEST_F(HelpDeskPresentationTest, PresentedScreenBecomingTheRootStaysWhereItShows) {
    auto window = ui::Window::create({0, 0, 375, 667});
    auto host = std::make_shared<ui::ViewController>();
    auto page = std::make_shared<CountingController>();
    window->setRootViewController(host);
    window->makeKeyAndVisible();
    host->presentViewController(page, false, nullptr);
    ASSERT_EQ(page->appearances, 1);
    ASSERT_EQ(window->subviews(), std::vector<std::shared_ptr<ui::View>>{page->view()});

    window->setRootViewController(page);
    EXPECT_EQ(page->appearances, 1);
    EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<ui::View>>{page->view()});
    EXPECT_EQ(host->presentedViewController(), page) << "the old root still presents it";
}

} // namespace
