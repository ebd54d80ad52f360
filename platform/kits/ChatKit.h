#pragma once

#include "ChatAppearance.h"
#include "ChatTypes.h"

#include <memory>
#include <string>

namespace kits {

class ConversationManager;
class ChatViewController;

// The customer-service chat kit: registered once at launch with the app's key and name.
class ChatKit {
public:
    static ChatKit& shared();

    void registerApp(const std::string& appKey, const std::string& appName);
    bool isRegistered() const { return m_registered; }
    const std::string& appName() const { return m_appName; }

    ConversationManager& conversationManager();
    ChatAppearance& appearance() { return m_appearance; }

    // Makes `info` the current user and reports it to the chat service.
    void setUserInfo(std::shared_ptr<const ChatUserInfo> info);
    std::shared_ptr<const ChatUserInfo> userInfo() const { return m_userInfo; }

    // A new conversation screen, with the head images the appearance has now.
    std::shared_ptr<ChatViewController> newChatViewController() const;

private:
    bool m_registered{false};
    std::string m_appKey;
    std::string m_appName;
    std::shared_ptr<ConversationManager> m_manager;
    ChatAppearance m_appearance;
    std::shared_ptr<const ChatUserInfo> m_userInfo;
};

} // namespace kits
