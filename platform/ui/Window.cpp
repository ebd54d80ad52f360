/*
 * Keeps the window's root controller on screen and lays out full-screen views for the interface
 * orientation. setRootViewController and makeKeyAndVisible both go through installRoot, which
 * calls showFullScreenView, which calls layoutFullScreenView. Until makeKeyAndVisible sets
 * m_visible, setting a root only records it. layoutScreens redoes the layout for each view of the
 * presentation chain that sits directly in the window.
 */
#include "Window.h"

#include "Application.h"
#include "Screen.h"
#include "ViewController.h"

#include <foundation/DeviceLog.h>

#include <numbers>

namespace ui {

std::shared_ptr<Window> Window::window() const {
    // The const_pointer_cast is needed because shared_from_this on a const object yields a pointer
    // to const.
    return std::static_pointer_cast<Window>(std::const_pointer_cast<foundation::Object>(shared_from_this()));
}

std::vector<std::shared_ptr<ViewController>> Window::presentationChain() const {
    std::vector<std::shared_ptr<ViewController>> chain;
    for (auto c = m_root; c; c = c->presentedViewController())
        chain.push_back(c);
    return chain;
}

// The log line is written even when the same root is set again, because it comes before the
// equality check.
void Window::setRootViewController(const std::shared_ptr<ViewController>& controller) {
    nlohmann::ordered_json line;
    if (controller)
        controller->describe(line, "vc", "stack");
    else
        line["vc"] = nullptr;
    foundation::DeviceLog::shared().emit("root", std::move(line));

    auto old = m_root;
    if (old == controller)
        return;
    m_root = controller;
    if (!m_visible)
        return;
    // The old view is removed only when it is loaded and sits directly in this window.
    if (old && old->isViewLoaded() && old->view()->superview().get() == this) {
        old->viewWillDisappear(false);
        old->view()->removeFromSuperview();
        old->viewDidDisappear(false);
    }
    installRoot(false);
}

void Window::installRoot(bool animated) {
    if (!m_root)
        return;
    auto rootView = m_root->view();
    if (rootView->superview().get() == this) {
        Application::shared().updateStatusBarAppearance();
        return; // already showing, as a screen presented in this window
    }
    // subviews() runs back to front, so front() is the backmost view. The root view therefore goes
    // beneath everything, including any screens already presented.
    showFullScreenView(rootView, subviews().empty() ? nullptr : subviews().front().get());
    m_root->viewWillAppear(animated);
    m_root->viewDidAppear(animated);
    Application::shared().updateStatusBarAppearance();
}

void Window::makeKeyAndVisible() {
    auto& application = Application::shared();
    // The window becomes key on every call, even when it is already visible.
    application.setKeyWindow(window());
    if (m_visible)
        return;
    m_visible = true;
    if (m_root)
        application.adoptLaunchOrientation(*m_root, *this);
    installRoot(false);
}

namespace {
double turnFor(int orientation) {
    switch (orientation) {
    case 2:
        return std::numbers::pi;
    case 3:
        return std::numbers::pi / 2;
    case 4:
        return -std::numbers::pi / 2;
    default:
        return 0;
    }
}
} // namespace

void Window::showFullScreenView(const std::shared_ptr<View>& view, const View* below) {
    if (below)
        insertSubviewBelow(view, below);
    else
        addSubview(view);
    layoutFullScreenView(*view);
}

void Window::layoutFullScreenView(View& view) {
    auto& screen = Screen::main();
    if (Screen::boundsFollowOrientation()) {
        view.setGeometry(bounds().mid(), {view.bounds().origin, bounds().size}, {}, bounds());
        return;
    }
    int orientation = screen.interfaceOrientation();
    // Below 7.0 the application frame is used, which leaves the status-bar strip free.
    Rect area = Device::current().systemVersionAtLeast("7.0") ? screen.bounds() : screen.applicationFrame();
    if (orientation == 1) {
        view.setGeometry(area.mid(), {view.bounds().origin, area.size}, {}, area);
        return;
    }
    // For example, a 320×460 area in orientation 3 gets 460×320 bounds turned a quarter turn, and
    // its frame about the centre comes back to 320×460. Orientation 2 keeps the shape and turns a
    // half turn.
    Size shape = orientation == 2 ? area.size : Size{area.height(), area.width()};
    view.setGeometry(area.mid(), {view.bounds().origin, shape},
                     AffineTransform::rotation(turnFor(orientation)));
}

void Window::layoutScreens() {
    // When bounds follow orientation, the window itself is resized first, because its bounds feed
    // each view's layout.
    if (Screen::boundsFollowOrientation())
        setFrame(Screen::main().bounds());
    for (auto& controller : presentationChain())
        if (controller->isViewLoaded() && controller->view()->superview().get() == this)
            layoutFullScreenView(*controller->view());
}

} // namespace ui
