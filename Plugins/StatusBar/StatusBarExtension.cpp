#include "StatusBarExtension.h"

#include <container/WebViewController.h>

#include <any>

namespace {

const char kHideStatusBarKey = 0;
const char kStatusBarStyleKey = 0;

template <typename T>
std::optional<T> attached(const container::WebViewController& controller, const char* key) {
    if (auto* value = controller.attachedValue(key))
        if (auto* typed = std::any_cast<T>(value))
            return *typed;
    return std::nullopt;
}

} // namespace

void installStatusBarExtension() {
    using container::WebViewController;
    static const bool installed = [] {
        WebViewController::replaceClassMethod(
            &WebViewController::ClassMethods::prefersStatusBarHidden,
            std::function<bool(WebViewController&)>(
                [](WebViewController& controller) { return sb_hideStatusBar(controller).value_or(false); }));
        WebViewController::replaceClassMethod(
            &WebViewController::ClassMethods::preferredStatusBarStyle,
            std::function<int(WebViewController&)>([](WebViewController& controller) {
                return int(sb_statusBarStyle(controller).value_or(0));
            }));
        return true;
    }();
    (void)installed;
}

std::optional<bool> sb_hideStatusBar(const container::WebViewController& controller) {
    return attached<bool>(controller, &kHideStatusBarKey);
}

void setSb_hideStatusBar(container::WebViewController& controller, bool hidden) {
    controller.setAttachedValue(&kHideStatusBarKey, hidden);
}

std::optional<std::int32_t> sb_statusBarStyle(const container::WebViewController& controller) {
    return attached<std::int32_t>(controller, &kStatusBarStyleKey);
}

void setSb_statusBarStyle(container::WebViewController& controller, std::int32_t style) {
    controller.setAttachedValue(&kStatusBarStyleKey, style);
}
