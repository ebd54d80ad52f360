/*
 * Finds the views on the key window and says whether one can be seen or touched. allViewsOnScreen
 * lists the key window's views front to back, isVisible walks a view and its superviews for hidden
 * or nearly transparent ones, and whyUntouchable adds open alerts, disabled interaction, screens
 * being dismissed and a hit test, giving a reason or an empty string.
 */
#include "Touches.h"

#include <ui/Application.h>
#include <ui/View.h>
#include <ui/ViewController.h>
#include <ui/Window.h>

#include <fmt/format.h>

#include <functional>

namespace device {

namespace {
// Front to back: later subviews first, each before what lies inside it.
void collectFrontToBack(const std::shared_ptr<ui::View>& view, std::vector<std::shared_ptr<ui::View>>& out) {
    auto children = view->subviews();
    // Reversed so the last subview comes first, and each view follows everything inside it. A
    // window with A, then B holding C, gives C, B, A, window.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        collectFrontToBack(*it, out);
    out.push_back(view);
}
} // namespace

std::vector<std::shared_ptr<ui::View>> allViewsOnScreen() {
    std::vector<std::shared_ptr<ui::View>> out;
    if (auto window = ui::Application::shared().keyWindow())
        collectFrontToBack(window, out);
    return out;
}

bool isVisible(const ui::View& view) {
    if (!view.window())
        return false;
    for (auto v = foundation::strong(const_cast<ui::View*>(&view)); v; v = v->superview())
        if (v->isHidden() || !(v->alpha() >= 0.01))
            return false;
    return true;
}

std::string whyUntouchable(const ui::View& view) {
    // Any alert showing blocks every touch, whatever view is asked about.
    if (!ui::Application::shared().alerts().empty())
        return "an alert covers the screen";
    auto window = view.window();
    if (!window)
        return "it is in no window";
    for (auto v = foundation::strong(const_cast<ui::View*>(&view)); v; v = v->superview()) {
        if (v->isHidden())
            return fmt::format("{} is hidden", v->className());
        if (!(v->alpha() >= 0.01))
            return fmt::format("{} is transparent", v->className());
        if (!v->isUserInteractionEnabled())
            return fmt::format("user interaction is off in {}", v->className());
        if (auto owner = v->owner(); owner && owner->isBeingDismissed())
            return fmt::format("its screen {} is being dismissed", owner->className());
    }
    // Only the center of the view's bounds is hit-tested. A view covered elsewhere passes, and one
    // covered only at its center is reported as lying under the cover.
    auto center = view.convertPointToView(view.bounds().mid(), nullptr);
    auto hit = window->hitTest(center);
    if (hit && hit->isDescendantOf(&view))
        return {};
    return hit ? fmt::format("{} lies over it", hit->className()) : "it lies outside the window";
}

} // namespace device
