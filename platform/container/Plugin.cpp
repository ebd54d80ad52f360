/*
 * Implements the plug-in base. Every accessor reaches its controller through a weak pointer, so
 * each returns null, or empty settings, once the controller is gone or before `attach`. Results go
 * out through the controller's command delegate. `perform` dispatches by name through the action
 * map that `addAction` fills.
 */
#include "Plugin.h"

#include "CallRecord.h"
#include "CommandDelegate.h"
#include "Settings.h"
#include "WebViewController.h"

namespace container {

std::shared_ptr<WebViewController> Plugin::viewController() const {
    // Null before `attach` and after the controller is destroyed.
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

const Settings& Plugin::settings() const {
    // A static empty Settings keeps the returned reference valid when there is no delegate.
    static const Settings none;
    auto delegate = commandDelegate();
    return delegate ? delegate->settings() : none;
}

void Plugin::sendResult(const std::shared_ptr<ResultRecord>& result, const CallRecordPtr& command) const {
    // A null command gives no callback id.
    sendResult(result, command ? command->callbackId() : std::nullopt);
}

void Plugin::sendResult(const std::shared_ptr<ResultRecord>& result,
                        const std::optional<std::string>& callbackId) const {
    // Without a delegate the result is silently dropped.
    if (auto delegate = commandDelegate())
        delegate->sendPluginResult(result, callbackId);
}

std::vector<std::string> Plugin::actionNames() const {
    // Names come out in std::map order, that is, sorted.
    std::vector<std::string> names;
    for (auto& [name, action] : m_actions)
        names.push_back(name);
    return names;
}

bool Plugin::perform(const std::string& name, const CallRecordPtr& command) {
    auto it = m_actions.find(name);
    if (it == m_actions.end())
        return false;
    auto self = foundation::strong(this); // an action may outlive its caller's reference
    // The stored wrapper casts the plug-in to the class that registered the method and then calls
    // it.
    it->second(*this, command);
    return true;
}

} // namespace container
