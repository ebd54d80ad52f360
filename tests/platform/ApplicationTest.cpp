/*
 * Boots a phone window under different system versions, Info.plist contents and root-screen
 * answers. It then checks how the shared application decides the interface orientation, lays out
 * the screen, status bar, window and root view, and sets the status-bar appearance. The test's
 * Screen returns whatever the test sets for autorotation, orientation mask, hidden bar and style.
 * useInfo writes an Info.plist and reloads the main bundle before boot. Case loops call SetUp
 * again each round so every case starts fresh.
 */
#include "support/AppFixture.h"

#include <device/Device.h>
#include <ui/Application.h>
#include <ui/Screen.h>
#include <ui/View.h>
#include <ui/ViewController.h>
#include <ui/Window.h>

#include <foundation/Bundle.h>
#include <foundation/DeviceLog.h>
#include <foundation/NotificationCenter.h>
#include <foundation/PropertyList.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A screen whose status-bar and rotation answers the test sets.
class Screen : public ui::ViewController {
public:
    std::string className() const override { return "Screen"; }
    bool shouldAutorotate() override { return rotates; }
    int supportedInterfaceOrientations() override { return mask; }
    bool prefersStatusBarHidden() override { return hidden; }
    int preferredStatusBarStyle() override { return style; }
    bool rotates{true};
    int mask{30};
    bool hidden{false};
    int style{0};
};

// Records each new statusBarHidden value from key-value observation and ignores every other key
// path.
class Observer : public foundation::Object {
public:
    void observeValueForKeyPath(const std::string& keyPath, foundation::Object&,
                                const foundation::KeyValueChange& change, void*) override {
        if (keyPath == "statusBarHidden")
            hiddenValues.push_back(std::any_cast<bool>(change.newValue));
    }
    std::vector<bool> hiddenValues;
};

class ApplicationTest : public testing_support::PlatformFixture {
protected:
    // An empty Info.plist means no status-bar keys are set unless a test writes its own with
    // useInfo.
    void SetUp() override {
        PlatformFixture::SetUp();
        useInfo(nlohmann::json::object());
    }
    // Releases the window before the base teardown runs.
    void TearDown() override {
        m_window.reset();
        PlatformFixture::TearDown();
    }
    void useInfo(const nlohmann::json& info) {
        // The JSON is written as an XML property list, and the main bundle is reloaded so the next
        // boot reads it.
        std::ofstream(m_bundle.path() / "Info.plist") << foundation::writePropertyListXML(info);
        foundation::Bundle::main().load(m_bundle.path());
    }
    // Boots a 320 x 568 phone of that system version with `screen` as the root.
    void boot(const std::string& version, int deviceOrientation = 1) {
        // The order is device, then screen, then window, because the window takes its frame from
        // the screen bounds set just before.
        ui::Device::current().configure(version, ui::Device::Phone, deviceOrientation);
        ui::Screen::main().configure({320, 568}, 2);
        m_window = ui::Window::create(ui::Screen::main().bounds());
        m_window->setRootViewController(screen);
        m_window->makeKeyAndVisible();
    }
    ui::Application& app() { return ui::Application::shared(); }

    testing_support::TemporaryFolder m_bundle;
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<ui::Window> m_window;
};

// The status-bar orientation follows the turn only when the screen autorotates and its mask admits
// the new orientation; otherwise it stays 1. For example, with mask 2 a turn to 3 leaves it at 1.
// Face up (5) and unknown (0) also leave it at 1, yet the device reports whatever it was turned
// to.
TEST_F(ApplicationTest, TheInterfaceTurnsOnlyWhereTheTopScreenAgrees) {
    struct Case {
        const char* name;
        bool rotates;
        int mask;
        int turnTo;
        int orientation;
    } cases[] = {
        {"supported", true, 30, 3, 3},      {"upside down supported", true, 30, 2, 2},
        {"not in the mask", true, 2, 3, 1}, {"refused by shouldAutorotate", false, 30, 3, 1},
        {"face up", true, 30, 5, 1},        {"unknown", true, 30, 0, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is reset and a new Screen made for each case, since boot makes that screen
        // the root.
        SetUp();
        screen = std::make_shared<Screen>();
        screen->rotates = c.rotates;
        screen->mask = c.mask;
        boot("10.3");
        app().deliverDeviceOrientation(c.turnTo);
        EXPECT_EQ(app().statusBarOrientation(), c.orientation);
        EXPECT_EQ(ui::Device::current().orientation(), c.turnTo) << "the device itself turned";
    }
}

// At launch the device orientation is used when the mask admits it; otherwise another is chosen.
// {3,2} gives 1, {1,24} gives 3, {2,16} gives 4, and face-up 5 gives 1.
TEST_F(ApplicationTest, AtLaunchTheDeviceOrientationCountsWhenTheRootSupportsIt) {
    struct Case {
        int device, mask, orientation;
    } cases[] = {{3, 30, 3}, {3, 2, 1}, {5, 30, 1}, {1, 24, 3}, {2, 16, 4}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device << " / " << c.mask);
        SetUp();
        screen = std::make_shared<Screen>();
        screen->mask = c.mask;
        boot("10.3", c.device);
        EXPECT_EQ(app().statusBarOrientation(), c.orientation);
    }
}

// On 10.3 the screen bounds turn with the interface. On 7.1 and 6.1 they stay a 320 x 568 portrait
// and the status bar moves to an edge, e.g. orientation 3 gives a 20-wide bar at x 300. Below 7
// the root view also loses the bar's 20 points: 320 x 548 in portrait, 568 x 300 turned.
TEST_F(ApplicationTest, BelowEightTheScreenStaysInPortraitAndTheRootViewTurns) {
    struct Case {
        const char* version;
        int orientation;
        ui::Rect screenBounds, statusBar, window;
        ui::Size rootBounds;
    } cases[] = {
        {"10.3", 3, {0, 0, 568, 320}, {0, 0, 568, 20}, {0, 0, 568, 320}, {568, 320}},
        {"7.1", 3, {0, 0, 320, 568}, {300, 0, 20, 568}, {0, 0, 320, 568}, {568, 320}},
        {"7.1", 4, {0, 0, 320, 568}, {0, 0, 20, 568}, {0, 0, 320, 568}, {568, 320}},
        {"7.1", 2, {0, 0, 320, 568}, {0, 548, 320, 20}, {0, 0, 320, 568}, {320, 568}},
        {"6.1", 1, {0, 0, 320, 568}, {0, 0, 320, 20}, {0, 0, 320, 568}, {320, 548}},
        {"6.1", 3, {0, 0, 320, 568}, {300, 0, 20, 568}, {0, 0, 320, 568}, {568, 300}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " / " << c.orientation);
        SetUp();
        screen = std::make_shared<Screen>();
        boot(c.version);
        app().deliverDeviceOrientation(c.orientation);
        EXPECT_EQ(ui::Screen::main().bounds(), c.screenBounds);
        EXPECT_EQ(app().statusBarFrame(), c.statusBar);
        EXPECT_EQ(m_window->frame(), c.window);
        auto rootBounds = screen->view()->bounds().size;
        // Compared within 1e-9, which allows for floating-point rounding in the root view's
        // bounds.
        EXPECT_NEAR(rootBounds.width, c.rootBounds.width, 1e-9);
        EXPECT_NEAR(rootBounds.height, c.rootBounds.height, 1e-9);
    }
}

// The screen's answers drive the bar when the Info.plist key is absent on 10.3, is true, or is the
// text YES. They do not when the key is false or the text NO, or below 7.0. Either way
// setStatusBarHidden then hides the bar, giving one observed change and one frame notification
// with an empty frame.
TEST_F(ApplicationTest, StatusBarAppearanceFollowsTheTopScreenOrTheApplication) {
    struct Case {
        const char* name;
        nlohmann::json info;
        const char* version;
        bool fromController;
    } cases[] = {
        {"key absent, 10.3", nlohmann::json::object(), "10.3", true},
        {"key true", {{"UIViewControllerBasedStatusBarAppearance", true}}, "10.3", true},
        {"key false", {{"UIViewControllerBasedStatusBarAppearance", false}}, "10.3", false},
        {"key the text NO", {{"UIViewControllerBasedStatusBarAppearance", "NO"}}, "10.3", false},
        {"key the text YES", {{"UIViewControllerBasedStatusBarAppearance", "YES"}}, "10.3", true},
        {"below 7.0", nlohmann::json::object(), "6.1", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        useInfo(c.info);
        screen = std::make_shared<Screen>();
        boot(c.version);
        auto observer = std::make_shared<Observer>();
        app().addObserver(observer, "statusBarHidden", foundation::KeyValueObservingOptionNew);
        std::vector<std::string> frames;
        foundation::NotificationCenter::defaultCenter().addObserver(
            observer, ui::kApplicationDidChangeStatusBarFrameNotification,
            [&](auto& note) { frames.push_back(note.object.dump()); });

        screen->hidden = true;
        screen->style = 1;
        screen->setNeedsStatusBarAppearanceUpdate();
        // The bar is hidden already only where the screen's answer counts.
        EXPECT_EQ(app().isStatusBarHidden(), c.fromController);
        app().setStatusBarHidden(true);
        app().setStatusBarStyle(1);
        EXPECT_TRUE(app().isStatusBarHidden()) << "one way or the other, the bar is hidden now";
        // Exactly one change is observed: the bar becomes hidden once, whichever call did it.
        EXPECT_EQ(observer->hiddenValues, std::vector<bool>{true});
        EXPECT_EQ(frames, std::vector<std::string>{"[0,0,0,0]"});
        EXPECT_EQ(app().statusBarFrame(), ui::Rect());
        // The application is shared across cases, so the observer is removed before the next
        // round.
        app().removeObserver(observer.get(), "statusBarHidden");
    }
}

// A presented cover that prefers a hidden bar hides it, and dismissing it gives the bar back to
// the root. The device log holds two status-bar lines for these changes, and the first says
// hidden.
TEST_F(ApplicationTest, APresentedScreenTakesOverTheStatusBarWhenItHasAppeared) {
    boot("10.3");
    auto cover = std::make_shared<Screen>();
    cover->hidden = true;
    screen->presentViewController(cover, false, nullptr);
    EXPECT_TRUE(app().isStatusBarHidden());
    screen->dismissViewControllerAnimated(false, nullptr);
    EXPECT_FALSE(app().isStatusBarHidden());
    auto rows = foundation::DeviceLog::shared().linesOf("status-bar");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["hidden"], true);
}

TEST_F(ApplicationTest, AFrameFromThePlatformStandsUntilTheBarChanges) {
    boot("10.3");
    // A frame delivered by the platform stands: a 40-point bar pushes the application frame down
    // to y 40 with a height of 528. A rotation then recomputes a 20-point bar across the 568
    // width.
    app().deliverStatusBarFrame({0, 0, 320, 40});
    EXPECT_EQ(app().statusBarFrame(), ui::Rect(0, 0, 320, 40));
    EXPECT_EQ(ui::Screen::main().applicationFrame(), ui::Rect(0, 40, 320, 528));
    app().deliverDeviceOrientation(3);
    EXPECT_EQ(app().statusBarFrame(), ui::Rect(0, 0, 568, 20));
}

} // namespace
