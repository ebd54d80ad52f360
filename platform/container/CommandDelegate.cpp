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
    if (!callbackId || callbackId->empty() || *callbackId == "INVALID")
        return;
    auto answer = result ? result : ResultRecord::withStatus(ResultRecord::NoResult);
    // Built key by key: a list of pairs would build and copy each pair first, once per page call.
    auto fields = foundation::DeviceLog::Line::object();
    fields.get_ref<foundation::DeviceLog::Line::object_t&>().reserve(4); // one allocation for its keys
    fields["id"] = *callbackId;
    fields["status"] = int(answer->status());
    fields["message"] = answer->message();
    fields["keep"] = answer->keepCallback();
    foundation::DeviceLog::shared().emit("result", std::move(fields));
}

std::shared_ptr<Plugin> CommandDelegate::getCommandInstance(const std::string& serviceName) {
    auto controller = m_controller.lock();
    return controller ? controller->getCommandInstance(serviceName) : nullptr;
}

std::string CommandDelegate::pathForResource(const std::string& resourcePath) {
    auto path = foundation::Bundle::main().pathForResource("www/" + resourcePath, "");
    return path ? path->string() : std::string();
}

const Settings& CommandDelegate::settings() const {
    static const Settings none;
    auto controller = m_controller.lock();
    return controller ? controller->settings() : none;
}

void CommandDelegate::evalJs(const std::string& script) {
    if (auto controller = m_controller.lock(); controller && controller->webView())
        controller->webView()->stringByEvaluatingJavaScriptFromString(script);
}

} // namespace container
