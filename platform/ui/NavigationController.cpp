/*
 * Runs a stack of view controllers shown under a navigation bar, which is made when the
 * controller's view loads. create adopts the root as the first entry. Push and pop log the change,
 * update the stack, and rebuild the bar's items and the top view through showTop. Each then
 * finishes in runTransition, and the covered or popped view leaves the root view only there.
 * Appearance calls reach the screens only while onScreen holds, and the controller's own
 * appearance calls pass on to the top screen.
 */
#include "NavigationController.h"

#include "NavigationBar.h"
#include "NavigationItem.h"
#include "Screen.h"
#include "Transition.h"
#include "View.h"

#include <foundation/DeviceLog.h>

namespace ui {

namespace {
// Top edge and height of the bar's frame; its width is the main screen's bounds width when the
// view loads.
constexpr double kBarTop = 20, kBarHeight = 44;
}

std::shared_ptr<NavigationController>
NavigationController::create(const std::shared_ptr<ViewController>& root) {
    auto nav = std::make_shared<NavigationController>();
    // A null root leaves the stack empty, so topViewController is null and every pop returns
    // nullptr.
    if (root) {
        root->setParentViewController(nav);
        nav->m_stack.push_back(root);
    }
    return nav;
}

nlohmann::json NavigationController::stackNames() const {
    auto names = nlohmann::json::array();
    for (auto& c : m_stack)
        names.push_back(c->className());
    return names;
}

void NavigationController::describe(nlohmann::ordered_json& line, const std::string& field,
                                    const std::string& stackField) const {
    line[field] = className();
    line[stackField] = stackNames();
}

std::shared_ptr<NavigationBar> NavigationController::navigationBar() {
    // Asks for the view first so that loadView has run and m_bar exists before it is handed out.
    view();
    return m_bar;
}

void NavigationController::loadView() {
    ViewController::loadView();
    m_bar = NavigationBar::create({0, kBarTop, Screen::main().bounds().width(), kBarHeight});
    // Only the width follows the root view, so the bar keeps its top and height when the root
    // resizes.
    m_bar->setAutoresizingMask(FlexibleWidth);
}

bool NavigationController::onScreen() {
    // A loaded view that is in no window counts as off screen, and its screens then get no
    // appearance calls.
    return isViewLoaded() && view()->window() != nullptr;
}

// Puts the top screen's view under the bar and the bar's items in step with the stack.
void NavigationController::showTop() {
    auto root = view();
    auto top = topViewController();
    // The bar gets one item per stacked screen, bottom first, so the bar's top item is the top
    // screen's.
    std::vector<std::shared_ptr<NavigationItem>> items;
    for (auto& c : m_stack)
        items.push_back(c->navigationItem());
    m_bar->setItems(std::move(items));
    if (top) {
        auto topView = top->view();
        topView->setFrame(root->bounds());
        topView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        root->addSubview(topView);
    }
    // Adding the bar after the top view keeps it in front of that view.
    root->addSubview(m_bar);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
    // A null controller, or one that already has a parent (including one already on this stack),
    // is ignored.
    if (!controller || controller->parentViewController())
        return;
    view();
    nlohmann::ordered_json line;
    controller->describe(line, "vc", "stack");
    line["animated"] = animated;
    foundation::DeviceLog::shared().emit("nav-push", std::move(line));

    // The screen being covered, read before the push; it is null only when the stack was empty.
    auto below = topViewController();
    controller->setParentViewController(std::static_pointer_cast<ViewController>(shared_from_this()));
    m_stack.push_back(controller);
    // visible is read once, so the did-calls in the finish callback match the will-calls sent now,
    // even if the window changes during the transition.
    bool visible = onScreen();
    if (visible && below)
        below->viewWillDisappear(animated);
    showTop();
    if (visible)
        controller->viewWillAppear(animated);
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    runTransition(animated, [self, below, controller, animated, visible] {
        // The covered view leaves the root only if it is still not the top when the transition
        // ends, for example when a pop ran in the meantime.
        if (below && self->topViewController() != below && below->isViewLoaded())
            below->view()->removeFromSuperview();
        if (visible) {
            if (below)
                below->viewDidDisappear(animated);
            controller->viewDidAppear(animated);
        }
    });
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    // The root screen is never popped: with fewer than two screens nothing happens and nullptr is
    // returned.
    if (m_stack.size() < 2)
        return nullptr;
    auto popped = m_stack.back();
    nlohmann::ordered_json line;
    popped->describe(line, "vc", "stack");
    line["animated"] = animated;
    foundation::DeviceLog::shared().emit("nav-pop", std::move(line));

    m_stack.pop_back();
    auto below = m_stack.back();
    bool visible = onScreen();
    if (visible)
        popped->viewWillDisappear(animated);
    // Taken before showTop adds the new top's view in front. insertSubviewBelow then puts that
    // view behind the popped one, so the popped view stays in front until the transition ends.
    auto poppedView = popped->view();
    showTop();
    view()->insertSubviewBelow(below->view(), poppedView.get());
    if (visible)
        below->viewWillAppear(animated);
    runTransition(animated, [popped, below, animated, visible] {
        popped->view()->removeFromSuperview();
        // The parent is cleared only at the end, so until then a push of the popped controller is
        // refused.
        popped->setParentViewController(nullptr);
        if (visible) {
            popped->viewDidDisappear(animated);
            below->viewDidAppear(animated);
        }
    });
    return popped;
}

void NavigationController::viewWillAppear(bool animated) {
    // Lays out the top view and the bar when the bar is not yet in the root view.
    if (m_bar && m_bar->superview() == nullptr)
        showTop();
    if (auto top = topViewController())
        top->viewWillAppear(animated);
}

void NavigationController::viewDidAppear(bool animated) {
    if (auto top = topViewController())
        top->viewDidAppear(animated);
}

void NavigationController::viewWillDisappear(bool animated) {
    if (auto top = topViewController())
        top->viewWillDisappear(animated);
}

void NavigationController::viewDidDisappear(bool animated) {
    if (auto top = topViewController())
        top->viewDidDisappear(animated);
}

} // namespace ui
