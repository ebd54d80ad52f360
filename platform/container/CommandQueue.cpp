#include "CommandQueue.h"

#include "CallRecord.h"
#include "CommandDelegate.h"
#include "Plugin.h"
#include "ResultRecord.h"
#include "WebViewController.h"

#include <fmt/format.h>

namespace container {

bool CommandQueue::execute(const CallRecordPtr& command) {
    auto controller = m_controller.lock();
    if (!controller || !command)
        return false;
    auto delegate = controller->commandDelegate();
    auto plugin = controller->getCommandInstance(command->className());
    if (!plugin) {
        delegate->sendPluginResult(
            ResultRecord::withStatus(ResultRecord::Error,
                                     fmt::format("unknown service: {}", command->className())),
            command->callbackId());
        return false;
    }
    if (!plugin->hasAction(command->methodName())) {
        delegate->sendPluginResult(
            ResultRecord::withStatus(
                ResultRecord::Error,
                fmt::format("unknown action: {}.{}", command->className(), command->methodName())),
            command->callbackId());
        return false;
    }
    plugin->perform(command->methodName(), command);
    return true;
}

} // namespace container
