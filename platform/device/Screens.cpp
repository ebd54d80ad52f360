#include "Screens.h"

#include <ui/Application.h>
#include <ui/NavigationController.h>
#include <ui/Window.h>

namespace device {

std::vector<std::shared_ptr<ui::ViewController>> presentationChain() {
    std::vector<std::shared_ptr<ui::ViewController>> chain;
    auto window = ui::Application::shared().keyWindow();
    for (auto c = window ? window->rootViewController() : nullptr; c; c = c->presentedViewController())
        chain.push_back(c);
    return chain;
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
