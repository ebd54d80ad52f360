/*
 * Lets plug-ins reach the container through a weak controller: each method locks it and falls back
 * when it is gone, giving nullptr, a static default Settings, an empty path, or doing nothing.
 * Results become "result" lines in the device log carrying id, status, message and keep.
 */
#include "CommandDelegate.h"

#include "ResultRecord.h"
#include "Settings.h"
#include "WebView.h"
#include "WebViewController.h"

#include <foundation/Bundle.h>
#include <foundation/DeviceLog.h>

namespace container {

void CommandDelegate::sendPluginResult(const std::shared_ptr<ResultRecord>& result,
                                       const std::optional<std::string>& callbackId) {
    // Without a usable id (absent, empty or "INVALID") no line is written at all.
    if (!callbackId || callbackId->empty() || *callbackId == "INVALID")
        return;
    // Written straight into the log: there is an answer for most page calls.
    auto line = foundation::DeviceLog::shared().line("result");
    line.text("id", *callbackId);
    if (!result) {
        // A null result is reported as status NoResult with a null message and keep false.
        line.number("status", ResultRecord::NoResult).null("message").boolean("keep", false);
        return;
    }
    line.number("status", result->status())
        .value("message", result->message())
        .boolean("keep", result->keepCallback());
}

std::shared_ptr<Plugin> CommandDelegate::getCommandInstance(const std::string& serviceName) {
    auto controller = m_controller.lock();
    return controller ? controller->getCommandInstance(serviceName) : nullptr;
}

std::string CommandDelegate::pathForResource(const std::string& resourcePath) {
    // The resource is looked up under www/ with an empty extension; an empty string means it was
    // not found.
    auto path = foundation::Bundle::main().pathForResource("www/" + resourcePath, "");
    return path ? path->string() : std::string();
}

const Settings& CommandDelegate::settings() const {
    // A static fallback, so the returned reference outlives a vanished controller.
    static const Settings none;
    auto controller = m_controller.lock();
    return controller ? controller->settings() : none;
}

void CommandDelegate::evalJs(const std::string& script) {
    if (auto controller = m_controller.lock(); controller && controller->webView())
        controller->webView()->stringByEvaluatingJavaScriptFromString(script);
}

} // namespace container
