#include "ChatKit.h"

#include "ConversationManager.h"
#include "KitLog.h"

namespace kits {

ChatKit& ChatKit::shared() {
    static ChatKit kit;
    return kit;
}

void ChatKit::reset() {
    *this = ChatKit();
}

void ChatKit::registerApp(const std::string& appKey, const std::string& appName) {
    m_registered = true;
    m_appKey = appKey;
    m_appName = appName;
    logKit("chat", "register", {{"appKey", appKey}, {"appName", appName}});
}

ConversationManager& ChatKit::conversationManager() {
    if (!m_manager)
        m_manager = std::make_shared<ConversationManager>();
    return *m_manager;
}

} // namespace kits
