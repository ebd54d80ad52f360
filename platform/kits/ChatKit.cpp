/*
 * Runs the chat kit's one shared instance: its registration, the conversation manager made on
 * first use, the current user and new conversation screens. Each change the app asks for is
 * written to the kit log.
 */
#include "ChatKit.h"

#include "ChatViewController.h"
#include "ConversationManager.h"
#include "KitLog.h"
#include <foundation/PlatformReset.h>

namespace kits {

ChatKit& ChatKit::shared() {
    // The instance lives in a KeptInstance tied to the Kits reset step.
    static foundation::KeptInstance<ChatKit> kit(foundation::ResetStep::Kits);
    return *kit;
}

void ChatKit::registerApp(const std::string& appKey, const std::string& appName) {
    m_registered = true;
    m_appKey = appKey;
    m_appName = appName;
    logKit("chat", "register", {{"appKey", appKey}, {"appName", appName}});
}

ConversationManager& ChatKit::conversationManager() {
    // Made on the first call; later calls return the same manager.
    if (!m_manager)
        m_manager = std::make_shared<ConversationManager>();
    return *m_manager;
}

void ChatKit::setUserInfo(std::shared_ptr<const ChatUserInfo> info) {
    m_userInfo = std::move(info);
    // A cleared user is logged with both fields null.
    nlohmann::ordered_json args{{"userId", nullptr}, {"data", nullptr}};
    if (m_userInfo)
        args = {{"userId", orNull(m_userInfo->userId)}, {"data", orNull(m_userInfo->data)}};
    logKit("chat", "user-info", std::move(args));
}

std::shared_ptr<ChatViewController> ChatKit::newChatViewController() const {
    return std::make_shared<ChatViewController>(m_appearance.customerHeadImage(),
                                                m_appearance.serviceHeadImage());
}

} // namespace kits
