// Script lines that play the chat service.

#include "Device.h"

#include <kits/ChatKit.h>
#include <kits/ConversationManager.h>

namespace device {

namespace {

std::string chat(const nlohmann::json& v) {
    if (!v.is_object() || !v.contains("unread") || !v["unread"].is_number_integer() ||
        v["unread"].get<long>() < 0)
        return "chat takes {\"unread\":N} with N a whole number, 0 or more";
    kits::ChatKit::shared().conversationManager().setTotalUnreadCount(v["unread"].get<long>());
    return {};
}

} // namespace

void addChatCommands(CommandTable& table) {
    table["chat"] = chat;
}

} // namespace device
