// Script lines that play the chat service.

#include "Device.h"
#include "ScriptLine.h"

#include <kits/ChatKit.h>
#include <kits/ConversationManager.h>

#include <limits>

namespace device {

namespace {

std::string chat(const nlohmann::json& v) {
    LineObject object("chat", v, {"unread"});
    // The count must be present and lie between zero and the largest long, so the long cast below
    // keeps its value; any failure is read from the object's error before anything is set.
    auto unread = object.wholeNumber("unread", 0, std::numeric_limits<long>::max(), Presence::Required);
    if (!object.error().empty())
        return object.error();
    kits::ChatKit::shared().conversationManager().setTotalUnreadCount(long(*unread));
    return {};
}

} // namespace

void addChatCommands(CommandTable& table) {
    table["chat"] = chat;
}

} // namespace device
