/*
 * Reads the key window's presentation chain and picks the screen on top of it; with no key window
 * the chain is empty and topmostScreen gives null.
 */
#include "Screens.h"

#include <ui/Application.h>
#include <ui/NavigationController.h>
#include <ui/Window.h>

namespace device {

std::vector<std::shared_ptr<ui::ViewController>> presentationChain() {
    auto window = ui::Application::shared().keyWindow();
    return window ? window->presentationChain() : std::vector<std::shared_ptr<ui::ViewController>>{};
}

std::shared_ptr<ui::ViewController> topmostScreen() {
    auto chain = presentationChain();
    if (chain.empty())
        return nullptr;
    auto top = chain.back();
    if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(top))
        return nav->topViewController() ? nav->topViewController() : top;
    return top;
}

} // namespace device
