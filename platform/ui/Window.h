#pragma once

#include "View.h"

#include <vector>

namespace ui {

// The app's window. It holds its root view controller strongly. Setting the root is logged; while
// the window is visible the old root's view leaves and the new root's view fills the window, with
// their appearance callbacks. Screens presented over the old root stay as they are; a new root
// whose view already shows in the window (it is presented there) stays where it is.
//
// Full-screen views (the root's and those of presented screens) fill the window in the interface
// orientation: from system 8.0 on the window itself turns and they take its bounds; below that the
// window stays in portrait and they are turned a quarter or half turn about its centre, with their
// bounds in the interface's shape. Below 7.0 they fill the application frame instead, leaving the
// status bar's strip free.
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

    // The root and the controllers presented over it, bottom first.
    std::vector<std::shared_ptr<ViewController>> presentationChain() const;

    // Puts a screen's full-screen view in the window, on top or below `below`, and lays it out in
    // the interface orientation. In that order: those who watch its frame and bounds then measure
    // it as it lies in the window (turned, below 8.0), where outside the window its own coordinates
    // are all there is to measure in.
    void showFullScreenView(const std::shared_ptr<View>& view, const View* below = nullptr);
    // Lays the window and its full-screen views out again (after a turn or a status-bar change).
    void layoutScreens();

private:
    void installRoot(bool animated);
    void layoutFullScreenView(View& view);

    std::shared_ptr<ViewController> m_root;
    bool m_visible{false};
};

} // namespace ui
