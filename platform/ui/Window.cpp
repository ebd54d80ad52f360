#include "Window.h"

#include "Application.h"
#include "ViewController.h"

#include <foundation/DeviceLog.h>

namespace ui {

std::shared_ptr<Window> Window::window() const {
    return std::static_pointer_cast<Window>(std::const_pointer_cast<foundation::Object>(shared_from_this()));
}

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
    rootView->setFrame(bounds());
    if (rootView->superview().get() == this)
        return; // already showing, as a screen presented in this window
    if (subviews().empty())
        addSubview(rootView);
    else
        insertSubviewBelow(rootView, subviews().front().get());
    m_root->viewWillAppear(animated);
    m_root->viewDidAppear(animated);
}

void Window::makeKeyAndVisible() {
    Application::shared().setKeyWindow(window());
    if (m_visible)
        return;
    m_visible = true;
    installRoot(false);
}

} // namespace ui
