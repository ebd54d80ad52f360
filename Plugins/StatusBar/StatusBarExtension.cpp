/*
 * Two values are attached to each controller under file-local keys. Installing replaces the
 * class's prefersStatusBarHidden and preferredStatusBarStyle with lambdas that read those values,
 * answering false and 0 while they are unset. The setters only store a value, so it shows in the
 * answer the next time the controller is asked.
 */
#include "StatusBarExtension.h"

#include <container/WebViewController.h>

namespace {

const foundation::AttachedKey<bool> kHideStatusBarKey{};
const foundation::AttachedKey<std::int32_t> kStatusBarStyleKey{};

} // namespace

void installStatusBarExtension() {
    using container::WebViewController;
    // The static initializer makes both replacements once per process. The implementations that
    // replaceClassMethod returns are discarded, so the former answers cannot be reached.
    static const bool installed = [] {
        WebViewController::replaceClassMethod(
            &WebViewController::ClassMethods::prefersStatusBarHidden,
            std::function<bool(WebViewController&)>(
                [](WebViewController& controller) { return sb_hideStatusBar(controller).value_or(false); }));
        WebViewController::replaceClassMethod(
            &WebViewController::ClassMethods::preferredStatusBarStyle,
            std::function<int(WebViewController&)>([](WebViewController& controller) {
                // The style is stored as a 32-bit value and widened to int for the answer.
                return int(sb_statusBarStyle(controller).value_or(0));
            }));
        return true;
    }();
    (void)installed;
}

std::optional<bool> sb_hideStatusBar(const container::WebViewController& controller) {
    return controller.attached(kHideStatusBarKey);
}

void setSb_hideStatusBar(container::WebViewController& controller, bool hidden) {
    controller.setAttached(kHideStatusBarKey, hidden);
}

std::optional<std::int32_t> sb_statusBarStyle(const container::WebViewController& controller) {
    return controller.attached(kStatusBarStyleKey);
}

void setSb_statusBarStyle(container::WebViewController& controller, std::int32_t style) {
    controller.setAttached(kStatusBarStyleKey, style);
}
