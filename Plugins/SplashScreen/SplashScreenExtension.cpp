/*
 * A per-controller bool, attached under a file-local key, decides the autorotation answer. A
 * single shared body starts out answering that switch. Installing hands the body to
 * replaceClassMethod as the class's new shouldAutorotate and stores what that call returns as the
 * body. From then on, splash_shouldAutorotate and shouldAutorotateDefaultValue give the
 * controller's former answer. Before installing, both of them answer the switch.
 */
#include "SplashScreenExtension.h"

#include <container/WebViewController.h>

#include <functional>

namespace {

const foundation::AttachedKey<bool> kEnabledAutorotationKey{};

using AutorotationAnswer = std::function<bool(container::WebViewController&)>;

// The body `splash_shouldAutorotate` runs: its own until the trade, then the one it traded for.
AutorotationAnswer& splashShouldAutorotateBody() {
    static AutorotationAnswer body = [](container::WebViewController& controller) {
        return enabledAutorotation(controller);
    };
    return body;
}

} // namespace

bool enabledAutorotation(const container::WebViewController& controller) {
    return controller.attached(kEnabledAutorotationKey).value_or(true);
}

void setEnabledAutorotation(container::WebViewController& controller, bool enabled) {
    controller.setAttached(kEnabledAutorotationKey, enabled);
}

bool shouldAutorotateDefaultValue(container::WebViewController& controller) {
    return splash_shouldAutorotate(controller);
}

bool splash_shouldAutorotate(container::WebViewController& controller) {
    return splashShouldAutorotateBody()(controller);
}

void installSplashScreenExtension() {
    // The static initializer runs the swap once per process; later calls do nothing, so the body
    // is never swapped back.
    static const bool installed = [] {
        auto& body = splashShouldAutorotateBody();
        body = container::WebViewController::replaceClassMethod(
            &container::WebViewController::ClassMethods::shouldAutorotate, std::move(body));
        return true;
    }();
    (void)installed;
}
