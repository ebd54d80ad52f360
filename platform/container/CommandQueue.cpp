/*
 * Runs one call record against the controller's plug-in and answers the page itself only when the
 * call cannot run.
 */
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
    // Neither case sends an answer, because without a controller there is no delegate to send one.
    if (!controller || !command)
        return false;
    auto plugin = controller->getCommandInstance(command->className());
    // The action is looked up once, as it runs; the delegate is needed only to refuse the call.
    if (plugin && plugin->perform(command->methodName(), command))
        return true;
    auto delegate = controller->commandDelegate();
    // With no plug-in the message names the service; otherwise perform returned false and the
    // message names both, as in "unknown action: PushPlugin.nope".
    if (!plugin) {
        delegate->sendPluginResult(
            ResultRecord::withStatus(ResultRecord::Error,
                                     fmt::format("unknown service: {}", command->className())),
            command->callbackId());
        return false;
    }
    delegate->sendPluginResult(
        ResultRecord::withStatus(
            ResultRecord::Error,
            fmt::format("unknown action: {}.{}", command->className(), command->methodName())),
        command->callbackId());
    return false;
}

} // namespace container
