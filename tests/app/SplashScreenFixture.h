/*
 * Test helpers for the splash screen plugin. bootWith boots on a BundleCopy's path and can adjust
 * further device options, and on() turns a Screen preset into such an adjuster. The static
 * accessors reach the current WebViewController, its SplashScreen plugin and the views the splash
 * adds under the controller's view. advanceMilliseconds drives the shared MainQueue clock, which
 * counts in millionths of a millisecond, and logTexts gathers the text of log events in order.
 */
#pragma once

#include "support/AppFixture.h"
#include "support/BundleCopy.h"

#include <Plugins/SplashScreen/SplashScreenPlugin.h>
#include <container/WebViewController.h>
#include <ui/View.h>

#include <foundation/MainQueue.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Boots the app on a changed copy of the sample bundle and reaches into the splash screen.
class SplashScreenFixture : public testing_support::AppFixture {
protected:
    // Screen size in points, scale and idiom; the presets use idiom 0 for phones and 1 for the
    // pad, and an empty idiom stands for a device that cannot tell its own.
    struct Screen {
        double width, height, scale;
        std::optional<int> idiom;
    };
    static constexpr Screen kPhone480{320, 480, 2, 0}, kPhone568{320, 568, 2, 0}, kPhone667{375, 667, 2, 0},
        kPhone736{414, 736, 3, 0}, kPhone812{375, 812, 3, 0}, kPad{768, 1024, 2, 1};

    // adjust runs after the bundle path is set, so it can add options such as holdLoad or a screen
    // from on().
    void bootWith(const testing_support::BundleCopy& bundle,
                  const std::function<void(device::Options&)>& adjust = {}) {
        boot([&](device::Options& options) {
            options.bundle = bundle.path();
            if (adjust)
                adjust(options);
        });
    }
    // Captures screen and more by value so the returned function stays usable after on() returns;
    // more runs last and can add options on top of the screen.
    static std::function<void(device::Options&)> on(Screen screen,
                                                    std::function<void(device::Options&)> more = {}) {
        return [screen, more](device::Options& o) {
            o.width = screen.width;
            o.height = screen.height;
            o.scale = screen.scale;
            o.idiom = screen.idiom;
            if (more)
                more(o);
        };
    }

    static std::shared_ptr<container::WebViewController> controller() {
        return container::WebViewController::current();
    }
    // Null if the command registered as "SplashScreen" is not a SplashScreenPlugin.
    static std::shared_ptr<SplashScreenPlugin> plugin() {
        return std::dynamic_pointer_cast<SplashScreenPlugin>(
            controller()->getCommandInstance("SplashScreen"));
    }
    static std::shared_ptr<ui::View> rootView() { return controller()->view(); }
    // The first view of class T right inside the controller's view: where the splash puts its own.
    template <typename T> static std::shared_ptr<T> splashView() {
        for (auto& view : rootView()->subviews())
            if (auto typed = std::dynamic_pointer_cast<T>(view))
                return typed;
        return nullptr;
    }
    // One millisecond is 1'000'000 clock units, so 3000 ms advances the queue by 3e9 and runs
    // whatever falls due.
    static void advanceMilliseconds(long long milliseconds) {
        foundation::MainQueue::shared().advance(milliseconds * 1'000'000);
    }
    std::vector<std::string> logTexts() const {
        std::vector<std::string> out;
        for (auto& line : events("log"))
            out.push_back(line["text"].get<std::string>());
        return out;
    }
};
