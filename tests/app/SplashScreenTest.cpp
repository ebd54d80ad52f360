/*
 * Tests SplashScreenPlugin through SplashScreenFixture. Most cases write preferences into a fresh
 * BundleCopy, boot, and then drive the main-queue clock, page loads and show or hide calls sent as
 * device JSON commands. They check the splash image and spinner under the controller's view, the
 * image's alpha during a fade, whether the root view takes touches and whether the controller
 * autorotates. Some tests call the plugin's own methods and the autorotation helpers from
 * SplashScreenExtension directly. Others watch the root view's frame and bounds observers to check
 * that hiding and destruction remove them.
 */
#include "SplashScreenFixture.h"

#include <Plugins/SplashScreen/SplashScreenExtension.h>
#include <ui/ActivityIndicatorView.h>
#include <ui/Animation.h>
#include <ui/Application.h>
#include <ui/Image.h>
#include <ui/ImageView.h>
#include <ui/ViewController.h>

#include <gtest/gtest.h>

namespace {

using testing_support::BundleCopy;
using SplashScreenTest = SplashScreenFixture;

// waitMs is the time from boot until the fade starts, and fadeMs is the fade's length. A length
// under 30 counts as seconds: "2" gives 2000 ms. The wait is the delay minus the fade, cut to
// whole seconds: 2500 − 1000 = 1500 waits 1000, and 3000 − 30 = 2970 waits 2000. A negative result
// waits 0. The defaults fade for 3000 ms right away. With no delay and no fade time, the image is
// gone as soon as the page loads.
TEST_F(SplashScreenTest, TheFadeEndsTheDelayAfterTheHideRequest) {
    using Text = std::optional<std::string>;
    struct Case {
        const char* name;
        Text delay, fade, duration;
        std::optional<long long> waitMs; // none: removed at once
        // 0 means the image leaves the moment the wait ends, as with no fade or a negative length.
        long long fadeMs;
    } cases[] = {
        {"defaults", {}, {}, {}, 0, 3000},
        {"5000 with a 1000 fade", "5000", "true", "1000", 4000, 1000},
        {"2500 waits whole seconds", "2500", "true", "1000", 1000, 1000},
        {"a length under 30 is seconds", "3000", "true", "2", 1000, 2000},
        {"30 is milliseconds", "3000", "true", "30", 2000, 30},
        {"29.5 is seconds", "30000", "true", "29.5", 0, 29500},
        {"a negative wait is none", "1000", {}, {}, 0, 3000},
        {"no fade waits the whole delay", "3000", "false", "500", 3000, 0},
        {"no delay with the default fade", "0", {}, {}, 0, 3000},
        {"no delay, no fade", "0", "false", "500", {}, 0},
        {"no delay, a zero length", "0", "true", "0", {}, 0},
        {"a delay in words reads 0", "soon", "false", {}, {}, 0},
        {"nan reads 0", "nan", "no", {}, {}, 0},
        {"an empty delay reads 0", "", {}, {}, 0, 3000},
        {"a negative delay", "-5000", {}, {}, 0, 3000},
        {"a negative length lengthens the wait", "3000", "true", "-2", 5000, 0},
        {"a switch text that reads true", "3000", "  +0yes", "1000", 2000, 1000},
        {"a switch text that reads false", "3000", "00", "1000", 3000, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        BundleCopy bundle;
        bundle.preference("SplashScreenDelay", c.delay)
            .preference("FadeSplashScreen", c.fade)
            .preference("FadeSplashScreenDuration", c.duration);
        bootWith(bundle);
        auto image = splashView<ui::ImageView>();
        if (!c.waitMs) {
            EXPECT_FALSE(image) << "removed as the page loaded";
            continue;
        }
        // Reached only when a fade was planned, so the image must still be there after boot.
        ASSERT_TRUE(image);
        if (*c.waitMs > 0) {
            // One millisecond before the wait ends the image is still fully opaque.
            advanceMilliseconds(*c.waitMs - 1);
            EXPECT_EQ(image->alpha(), 1);
            advanceMilliseconds(1);
        }
        // alpha reads the fade's target, 0, as soon as the fade starts, while the view stays in
        // place until the fade ends.
        EXPECT_EQ(image->alpha(), 0) << "the fade has begun";
        if (c.fadeMs > 0) {
            advanceMilliseconds(c.fadeMs - 1);
            EXPECT_TRUE(image->superview()) << "still fading";
            advanceMilliseconds(1);
        }
        EXPECT_FALSE(image->superview());
        EXPECT_FALSE(plugin()->backView()) << "only a removal at once leads to the guide";
    }
}

// A delay of 1e12 ms is still pending after a simulated day. Infinite, negative infinite or 1e40
// values for the delay or the fade length must still boot with a plugin in place.
TEST_F(SplashScreenTest, SettingsOutOfRangeNeverBreakTheSplash) {
    BundleCopy bundle;
    bundle.preference("SplashScreenDelay", "1e12");
    bootWith(bundle);
    auto image = splashView<ui::ImageView>();
    advanceMilliseconds(24LL * 3600 * 1000);
    EXPECT_EQ(image->alpha(), 1) << "a delay of a million million milliseconds is still to come";

    for (const char* name : {"SplashScreenDelay", "FadeSplashScreenDuration"})
        for (const char* value : {"1e999", "-1e999", "1e40"}) {
            SCOPED_TRACE(std::string(name) + " " + value);
            BundleCopy extreme;
            extreme.preference(name, value);
            bootWith(extreme);
            advanceMilliseconds(10'000);
            EXPECT_TRUE(plugin());
        }
}

// true, yes and 1 let a reload hide the splash within the 3 s fade; false, no and 0 keep it until
// the page itself calls hide.
TEST_F(SplashScreenTest, AutoHideDecidesWhetherAPageLoadHidesTheSplash) {
    struct Case {
        const char* value;
        bool hides;
    } cases[] = {{"true", true}, {"yes", true}, {"1", true}, {"false", false}, {"no", false}, {"0", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.value);
        BundleCopy bundle;
        bundle.preference("AutoHideSplashScreen", c.value);
        bootWith(bundle);
        run(R"({"load":"reload"})");
        advanceMilliseconds(3000);
        EXPECT_EQ(splashView<ui::ImageView>() == nullptr, c.hides);
        if (!c.hides) {
            run(R"({"call":["h1","SplashScreen","hide",[]]})");
            advanceMilliseconds(3000);
            EXPECT_FALSE(splashView<ui::ImageView>()) << "the page's hide still works";
        }
    }
}

// Style names match case-sensitively: whiteLarge gives 0, white gives 1, and anything else or
// nothing gives 2. ShowSplashScreenSpinner "false" or "0" leaves the spinner out. holdLoad keeps
// the page from finishing so the splash stays up while it is checked.
TEST_F(SplashScreenTest, TheSpinnerFollowsItsSettings) {
    using Text = std::optional<std::string>;
    struct Case {
        Text style;
        Text shown;
        int expectedStyle;
        bool onScreen;
    } cases[] = {
        {{}, {}, 2, true},
        {"whiteLarge", {}, 0, true},
        {"white", {}, 1, true},
        {"WhiteLarge", {}, 2, true},
        {"WHITE", {}, 2, true},
        {"", "true", 2, true},
        {"white", "false", 1, false},
        {{}, "0", 2, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.style.value_or("(absent)") + " / " + c.shown.value_or("(absent)"));
        BundleCopy bundle;
        bundle.preference("TopActivityIndicator", c.style).preference("ShowSplashScreenSpinner", c.shown);
        bootWith(bundle, [](device::Options& o) { o.holdLoad = true; });
        auto spinner = splashView<ui::ActivityIndicatorView>();
        ASSERT_EQ(spinner != nullptr, c.onScreen);
        if (!spinner)
            continue;
        EXPECT_EQ(spinner->activityIndicatorViewStyle(), c.expectedStyle);
        EXPECT_TRUE(spinner->isAnimating());
        // The middle of the default 375 by 667 screen.
        EXPECT_EQ(spinner->center(), (ui::Point{187.5, 333.5}));
        EXPECT_EQ(spinner->autoresizingMask(), 45u);
        auto subviews = rootView()->subviews();
        // The spinner is the last subview, so it sits above the splash image.
        EXPECT_EQ(subviews.back(), spinner) << "above the image";
    }
}

// While the splash shows, the root view takes no touches. Only the 736-point phones and the pad
// may still rotate, and a 736-point device with an unknown idiom counts as one of them. Once the
// page finishes and the fade ends, touches and rotation return on every screen.
TEST_F(SplashScreenTest, WhileTheSplashShowsTheViewTakesNoTouchesAndOnlySomeDevicesTurn) {
    struct Case {
        const char* name;
        Screen screen;
        bool turns;
    } cases[] = {
        {"phone-480", kPhone480, false},
        {"phone-568", kPhone568, false},
        {"phone-667", kPhone667, false},
        {"phone-736", kPhone736, true},
        {"phone-812", kPhone812, false},
        {"pad", kPad, true},
        {"a 736-point device that cannot tell its idiom", {414, 736, 3, std::nullopt}, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        bootWith(BundleCopy(), on(c.screen, [](device::Options& o) { o.holdLoad = true; }));
        EXPECT_FALSE(rootView()->isUserInteractionEnabled());
        EXPECT_EQ(controller()->shouldAutorotate(), c.turns);
        // The controller's own answer, without the splash's override, stays true throughout.
        EXPECT_TRUE(shouldAutorotateDefaultValue(*controller()));
        run(R"({"load":"finish"})");
        advanceMilliseconds(3000);
        EXPECT_TRUE(rootView()->isUserInteractionEnabled());
        EXPECT_TRUE(controller()->shouldAutorotate());
    }
}

// On a fresh controller with no splash, enabledAutorotation starts true; turning it off makes
// shouldAutorotate false, while the default value and splash_shouldAutorotate still answer true.
TEST_F(SplashScreenTest, TheAutorotationSwitchStandsInForTheControllersAnswer) {
    auto fresh = std::make_shared<container::WebViewController>();
    EXPECT_TRUE(enabledAutorotation(*fresh)) << "never set";
    EXPECT_TRUE(fresh->shouldAutorotate());
    setEnabledAutorotation(*fresh, false);
    EXPECT_FALSE(fresh->shouldAutorotate());
    EXPECT_TRUE(shouldAutorotateDefaultValue(*fresh));
    EXPECT_TRUE(splash_shouldAutorotate(*fresh));
    EXPECT_FALSE(controller()->shouldAutorotate()) << "the app's controller, under its splash, has its own";
}

// A delay of 0 with no fade removes the splash as the page loads, which brings up the first-run
// guide. show rebuilds the splash, blocks touches and rotation, and a second show changes nothing.
// hide removes it at once, and the guide that returns is the same object but stays off screen. No
// show or hide call, even with odd arguments, logs a result.
TEST_F(SplashScreenTest, ShowAndHideChangeOnlyWhatIsNotSoAlreadyAndNeverAnswer) {
    BundleCopy bundle;
    bundle.preference("SplashScreenDelay", "0").preference("FadeSplashScreen", "false");
    bootWith(bundle);
    ASSERT_FALSE(splashView<ui::ImageView>());
    run(R"({"swipe":2})"); // the first-run guide is in the way
    run(R"({"tap":{"button":"立即体验"}})");
    auto guide = plugin()->backView();

    run(R"({"call":["s1","SplashScreen","show",[{"anything":1}]]})");
    auto image = splashView<ui::ImageView>();
    ASSERT_TRUE(image) << "a show after a removal at once builds the splash again";
    EXPECT_FALSE(rootView()->isUserInteractionEnabled());
    EXPECT_FALSE(controller()->shouldAutorotate());
    run(R"({"call":["s2","SplashScreen","show",[null,5]]})");
    EXPECT_EQ(splashView<ui::ImageView>(), image) << "a show while shown changes nothing";

    run(R"({"call":["h1","SplashScreen","hide",["x",2]]})");
    EXPECT_FALSE(splashView<ui::ImageView>());
    EXPECT_TRUE(rootView()->isUserInteractionEnabled());
    EXPECT_EQ(plugin()->backView(), guide) << "the guide shows once per version";
    EXPECT_FALSE(guide->superview());
    run(R"({"call":["h2","SplashScreen","hide",[]]})");
    EXPECT_TRUE(events("result").empty()) << "show and hide never answer";
}

// After a show during a fade the fade still removes the views, and the next hide finds nothing to
// remove: it must finish cleanly and leave no observation behind.
TEST_F(SplashScreenTest, AHideAfterAShowDuringAFadeCompletesCleanly) {
    // The default settings start a 3000 ms fade as the page loads.
    bootWith(BundleCopy());
    auto splash = plugin();
    // Partway into that fade.
    advanceMilliseconds(1000);
    run(R"({"call":["s1","SplashScreen","show",[]]})");
    EXPECT_TRUE(splashView<ui::ImageView>()) << "the old views still exist, so none are made";
    advanceMilliseconds(2000);
    EXPECT_FALSE(splashView<ui::ImageView>()) << "the fade goes on and removes them";
    // Once the fade has removed the views, the plugin no longer observes the root view's frame.
    EXPECT_FALSE(rootView()->hasObserver(splash.get(), "frame"));

    run(R"({"call":["s2","SplashScreen","show",[]]})");
    EXPECT_FALSE(splashView<ui::ImageView>()) << "the splash counts as shown";
    // This hide has nothing to remove, yet it must still restore touches and rotation and leave no
    // frame or bounds observer.
    run(R"({"call":["h1","SplashScreen","hide",[]]})");
    advanceMilliseconds(3000);
    EXPECT_TRUE(rootView()->isUserInteractionEnabled());
    EXPECT_TRUE(controller()->shouldAutorotate());
    EXPECT_FALSE(rootView()->hasObserver(splash.get(), "frame"));
    EXPECT_FALSE(rootView()->hasObserver(splash.get(), "bounds"));

    // With the previous splash fully gone, show builds new views and observes the root view again.
    run(R"({"call":["s3","SplashScreen","show",[]]})");
    EXPECT_TRUE(splashView<ui::ImageView>());
    EXPECT_TRUE(rootView()->hasObserver(splash.get(), "frame"));
    EXPECT_TRUE(rootView()->hasObserver(splash.get(), "bounds"));
}

// A fade that ends before its time. Cut short from outside (a full-screen screen took the
// controller's view out of the window, or something else animated that view) the splash must go
// all the same, or the page would never take a touch again. Taken over by a later fade of the same
// splash, it leaves the views to that fade: removing them at once would end the later fade too,
// and a `show` after it would build a splash that nothing removes.
TEST_F(SplashScreenTest, AFadeEndedEarlyRemovesTheSplashUnlessItsOwnLaterFadeTookOver) {
    // Turns a list of device commands into a callable that runs them in order; the list is copied
    // into it.
    auto script = [this](std::vector<const char*> lines) {
        return [this, lines] {
            for (auto* line : lines)
                run(line);
        };
    };
    // Presenting a full-screen controller takes the root view out of the window and cuts the fade
    // short; the dismissal follows. The two 300 ms steps make the 600 ms expected for the covered
    // case.
    auto cover = [] {
        controller()->presentViewController(std::make_shared<ui::ViewController>(), true, nullptr);
        advanceMilliseconds(300);
        ASSERT_FALSE(rootView()->window()) << "covered";
        controller()->dismissViewControllerAnimated(true, nullptr);
        advanceMilliseconds(300);
    };
    struct Case {
        const char* name;
        std::function<void()> play; // from the boot, at t = 0
        long long goneAtMs;         // the faded splash holds the page until then
    } cases[] = {
        {"runs its course", script({R"({"call":["h1","SplashScreen","hide",[]]})"}), 3000},
        {"cut short by a full-screen screen",
         [&] {
             run(R"({"call":["h1","SplashScreen","hide",[]]})");
             cover();
         },
         600},
        {"cut short by another animation of the view",
         [&] {
             run(R"({"call":["h1","SplashScreen","hide",[]]})");
             ui::View::transitionWithView(rootView(), 10, 0, nullptr, nullptr);
             foundation::MainQueue::shared().runDue();
         },
         0},
        {"taken over by the splash's own later fade, a second apart, then shown",
         script({R"({"call":["h1","SplashScreen","hide",[]]})", R"({"advance":1})",
                 R"({"call":["s1","SplashScreen","show",[]]})", R"({"advance":1})",
                 R"({"call":["h2","SplashScreen","hide",[]]})", R"({"advance":1})",
                 R"({"call":["s2","SplashScreen","show",[]]})"}),
         5000},
        {"taken over in the same turn",
         script({R"({"call":["h1","SplashScreen","hide",[]]})", R"({"call":["s1","SplashScreen","show",[]]})",
                 R"({"call":["h2","SplashScreen","hide",[]]})"}),
         3000},
        {"taken over, and the later fade cut short",
         [&] {
             script({R"({"call":["h1","SplashScreen","hide",[]]})", R"({"advance":1})",
                     R"({"call":["s1","SplashScreen","show",[]]})", R"({"advance":1})",
                     R"({"call":["h2","SplashScreen","hide",[]]})"})();
             cover();
         },
         2600},
    };
    // AutoHideSplashScreen false keeps the splash up until a scripted hide, so each case controls
    // when the fade starts.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        BundleCopy bundle;
        bundle.preference("AutoHideSplashScreen", "false");
        bootWith(bundle);
        auto image = splashView<ui::ImageView>();
        ASSERT_TRUE(image);
        c.play();
        // Clock time in milliseconds; if the case already ran past goneAtMs, as the 0 ms case
        // does, only the final checks remain.
        auto now = foundation::MainQueue::shared().now() / 1'000'000;
        if (c.goneAtMs > now) {
            // One millisecond before goneAtMs the same first image is still there, faded to 0, and
            // still blocking touches.
            advanceMilliseconds(c.goneAtMs - 1 - now);
            EXPECT_EQ(splashView<ui::ImageView>().get(), image.get()) << "the first splash, still fading";
            EXPECT_EQ(image->alpha(), 0);
            EXPECT_FALSE(rootView()->isUserInteractionEnabled());
            advanceMilliseconds(1);
        }
        EXPECT_FALSE(splashView<ui::ImageView>());
        EXPECT_TRUE(rootView()->isUserInteractionEnabled());
        EXPECT_TRUE(controller()->shouldAutorotate());
        // Ten more seconds show that nothing, including a show during the fade, brings a splash
        // back.
        advanceMilliseconds(10'000);
        EXPECT_FALSE(splashView<ui::ImageView>()) << "and no splash comes back";
        EXPECT_TRUE(rootView()->isUserInteractionEnabled());
    }
}

// Boot leaves one animation running. Resetting the device must stop it, leave the main queue idle,
// clear the application delegate and free the plugin, which the weak_ptr detects.
TEST_F(SplashScreenTest, TheDevicesEndLetsGoOfAFadeStillRunning) {
    bootWith(BundleCopy());
    ASSERT_EQ(ui::Animator::runningCount(), 1u);
    std::weak_ptr<SplashScreenPlugin> splash = plugin();
    m_device.reset();
    EXPECT_EQ(ui::Animator::runningCount(), 0u);
    EXPECT_TRUE(foundation::MainQueue::shared().idle());
    EXPECT_FALSE(ui::Application::shared().delegate());
    EXPECT_TRUE(splash.expired());
}

// A second plugin attached to the same controller registers its own frame observer; dropping its
// last reference must remove both its frame and bounds observers. The raw pointer is kept only as
// a key to look them up.
TEST_F(SplashScreenTest, ASplashThatGoesFirstLeavesNoObservationOnTheView) {
    bootWith(BundleCopy(), [](device::Options& o) { o.holdLoad = true; });
    auto second = std::make_shared<SplashScreenPlugin>();
    second->attach(controller());
    second->createViews();
    const foundation::Object* identity = second.get();
    ASSERT_TRUE(rootView()->hasObserver(identity, "frame"));
    second.reset();
    EXPECT_FALSE(rootView()->hasObserver(identity, "frame"));
    EXPECT_FALSE(rootView()->hasObserver(identity, "bounds"));
}

// Removing the 667h image makes every image update log one warning, so the count of warnings is
// the count of updates. Moving the center changes only the frame and gives 1. A new size changes
// frame and bounds and gives 2. Setting the same frame again gives none.
TEST_F(SplashScreenTest, EachChangeNoticeOfTheViewUpdatesTheImageOnce) {
    BundleCopy bundle;
    bundle.remove("Default-667h@2x.png"); // every update then logs one warning
    bootWith(bundle, [](device::Options& o) { o.holdLoad = true; });
    const std::string warning = "WARNING: The splashscreen image named Default-667h was not found";
    EXPECT_EQ(logTexts(), std::vector<std::string>{warning});
    EXPECT_FALSE(splashView<ui::ImageView>()->image());

    clearLog();
    rootView()->setCenter({200, 333.5}); // the frame moves, the bounds stay
    EXPECT_EQ(logTexts().size(), 1u);
    clearLog();
    rootView()->setFrame({0, 0, 375, 600}); // both change
    EXPECT_EQ(logTexts().size(), 2u);
    clearLog();
    rootView()->setFrame({0, 0, 375, 600});
    EXPECT_TRUE(logTexts().empty()) << "no change, no notice";
}

// updateImage keeps an image whose name has not changed but still lays it out again: a 667 by 667
// square on the 375 by 667 screen.
TEST_F(SplashScreenTest, TheImageIsLookedUpOnlyWhenItsNameChanges) {
    bootWith(BundleCopy(), [](device::Options& o) { o.holdLoad = true; });
    auto image = splashView<ui::ImageView>();
    ASSERT_TRUE(image->image());
    EXPECT_EQ(image->image()->name(), "Default-667h");
    auto marker = std::make_shared<ui::Image>(100, 100, 1, "marker");
    image->setImage(marker);
    plugin()->updateImage();
    EXPECT_EQ(image->image(), marker) << "same name: no lookup";
    EXPECT_EQ(image->frame(), ui::Rect(0, 0, 667, 667)) << "but a new layout, covering the view";
}

} // namespace
