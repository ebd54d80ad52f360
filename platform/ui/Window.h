#pragma once

#include "View.h"

namespace ui {

// The app's window. It holds its root view controller strongly. Setting the root is logged; while
// the window is visible the old root's view leaves and the new root's view fills the window, with
// their appearance callbacks. Screens presented over the old root stay as they are; a new root
// whose view already shows in the window (it is presented there) stays where it is.
class Window : public View {
public:
    static std::shared_ptr<Window> create(Rect frame) { return std::make_shared<Window>(frame); }
    using View::View;

    std::string className() const override { return "Window"; }
    std::shared_ptr<Window> window() const override;

    std::shared_ptr<ViewController> rootViewController() const { return m_root; }
    void setRootViewController(const std::shared_ptr<ViewController>& controller);
    void makeKeyAndVisible();
    bool isVisible() const { return m_visible; }

private:
    void installRoot(bool animated);

    std::shared_ptr<ViewController> m_root;
    bool m_visible{false};
};

} // namespace ui
