#include "Plugin.h"

#include "WebViewController.h"

namespace container {

std::shared_ptr<WebViewController> Plugin::viewController() const {
    return m_viewController.lock();
}

std::shared_ptr<WebView> Plugin::webView() const {
    auto controller = viewController();
    return controller ? controller->webView() : nullptr;
}

std::shared_ptr<CommandDelegate> Plugin::commandDelegate() const {
    auto controller = viewController();
    return controller ? controller->commandDelegate() : nullptr;
}

void Plugin::perform(const std::string& name, const CallRecordPtr& command) {
    auto it = m_actions.find(name);
    if (it == m_actions.end())
        return;
    auto self = foundation::strong(this); // an action may outlive its caller's reference
    it->second(*this, command);
}

} // namespace container
