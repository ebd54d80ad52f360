/*
 * Checks how a window passes its root screen the life-cycle calls and its view. Loading waits
 * until the window is shown, and a replaced root's view leaves the window. A presented screen that
 * becomes the root keeps its place without appearing again. On a 7.1 phone, whoever watches a
 * full-screen view's geometry measures the screen turned. Each test builds its own window on the
 * fixture's reset platform and reads back the recorded calls, the view tree and the device log.
 */
#include "support/PlatformFixture.h"
#include "support/RecordingScreen.h"

#include <ui/Application.h>
#include <ui/Screen.h>
#include <ui/View.h>
#include <ui/ViewController.h>
#include <ui/Window.h>

#include <foundation/DeviceLog.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using testing_support::RecordingScreen;

namespace {

using WindowTest = testing_support::PlatformFixture;

TEST_F(WindowTest, TheRootLoadsAndAppearsWhenTheWindowBecomesVisible) {
    auto window = ui::Window::create({0, 0, 320, 480});
    auto first = std::make_shared<RecordingScreen>("First");
    window->setRootViewController(first);
    EXPECT_FALSE(first->isViewLoaded()) << "nothing shows before the window does";
    // makeKeyAndVisible is what loads the root's view and then sends the appearance calls in this
    // order.
    window->makeKeyAndVisible();
    EXPECT_EQ(first->calls, (std::vector<std::string>{"load", "will-appear", "did-appear"}));
    EXPECT_EQ(first->view()->window(), window);
    // The root's view fills the window, so its frame equals the window bounds, 0,0,320,480 here.
    EXPECT_EQ(first->view()->frame(), window->bounds());

    auto second = std::make_shared<RecordingScreen>("Second");
    // On a visible window, swapping roots detaches the old view and attaches the new one, and the
    // old root's last recorded call is did-disappear.
    window->setRootViewController(second);
    EXPECT_EQ(first->view()->window(), nullptr);
    EXPECT_EQ(second->view()->window(), window);
    EXPECT_EQ(first->calls.back(), "did-disappear");
    // The log gets one "root" line per setRootViewController call, two here, and the second
    // carries the new root's class name.
    auto roots = foundation::DeviceLog::shared().linesOf("root");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]["vc"], "Second");
}

// Counts viewWillAppear calls, so a test can tell whether a screen appeared a second time.
class CountingController : public ui::ViewController {
public:
    void viewWillAppear(bool) override { ++appearances; }
    int appearances{0};
};

TEST_F(WindowTest, APresentedScreenBecomingTheRootStaysWhereItShows) {
    auto window = ui::Window::create({0, 0, 375, 667});
    auto host = std::make_shared<ui::ViewController>();
    auto page = std::make_shared<CountingController>();
    window->setRootViewController(host);
    window->makeKeyAndVisible();
    // Presenting without animation leaves the presented view alone among the window's subviews and
    // makes it appear once.
    host->presentViewController(page, false, nullptr);
    ASSERT_EQ(page->appearances, 1);
    ASSERT_EQ(window->subviews(), std::vector<std::shared_ptr<ui::View>>{page->view()});

    // Making the presented screen that already shows the root must neither send a second
    // appearance nor change the window's subviews.
    window->setRootViewController(page);
    EXPECT_EQ(page->appearances, 1);
    EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<ui::View>>{page->view()});
    EXPECT_EQ(host->presentedViewController(), page) << "the old root still presents it";
}

// Measures the screen in the coordinates of the view it watches, at each change of its geometry.
class ScreenMeasure : public foundation::Object {
public:
    // At each notification it converts the screen's bounds into the watched view's coordinates and
    // keeps only the size, so a view lying turned sees width and height swapped.
    void observeValueForKeyPath(const std::string&, foundation::Object& object,
                                const foundation::KeyValueChange&, void*) override {
        last = static_cast<ui::View&>(object).convertRectFromView(ui::Screen::main().bounds(), nullptr).size;
    }
    // Stays empty until the first notification, so a view that was never laid out fails the
    // comparison.
    std::optional<ui::Size> last;
};

// Below 8.0 a full-screen view is turned inside the portrait window. It is laid out once it is in
// the window, so that whoever watches its geometry measures it turned, as it lies there.
TEST_F(WindowTest, AFullScreenViewIsLaidOutInTheWindowSoThatItsWatchersMeasureItTurned) {
    struct Case {
        const char* name;
        int launchOrientation;
        bool watchPresented;   // the presented screen's view rather than the root's
        bool turnWhileCovered; // then dismiss, so the root's view comes back
    } cases[] = {
        {"the root's, as the window shows", 3, false, false},
        {"a presented screen's", 3, true, false},
        {"the root's, back after a dismissal, turned meanwhile", 1, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a freshly reset platform, so the device and screen settings of the
        // last case do not carry over.
        foundation::resetPlatform();
        ui::Device::current().configure("7.1", ui::Device::Phone, c.launchOrientation);
        ui::Screen::main().configure({320, 480}, 2);
        auto window = ui::Window::create(ui::Screen::main().bounds());
        auto root = std::make_shared<ui::ViewController>(), cover = std::make_shared<ui::ViewController>();
        auto watched = (c.watchPresented ? cover : root)->view();
        auto measure = std::make_shared<ScreenMeasure>();
        // The observer is added before the view enters the window, so the layout done there is
        // what it records.
        watched->addObserver(measure, "bounds");
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        root->presentViewController(cover, false, nullptr);
        // In the third case the launch orientation is 1 and the device turns to 3 only while the
        // cover is up, so the root's view must be laid out turned when the dismissal brings it
        // back.
        if (c.turnWhileCovered) {
            ui::Application::shared().deliverDeviceOrientation(3);
            root->dismissViewControllerAnimated(false, nullptr);
        }
        ASSERT_EQ(ui::Screen::main().interfaceOrientation(), 3);
        // The screen is 320 by 480, so measured in a view lying turned it comes out as 480 by 320.
        EXPECT_EQ(measure->last, (ui::Size{480, 320}));
        watched->removeObserver(measure.get(), "bounds");
    }
}

} // namespace
