#pragma once

#include <memory>
#include <string>

namespace kits {

class ConversationManager;

// The customer-service chat kit: registered once at launch with the app's key and name.
class ChatKit {
public:
    static ChatKit& shared();
    void reset();

    void registerApp(const std::string& appKey, const std::string& appName);
    bool isRegistered() const { return m_registered; }
    const std::string& appName() const { return m_appName; }

    ConversationManager& conversationManager();

private:
    bool m_registered { false };
    std::string m_appKey;
    std::string m_appName;
    std::shared_ptr<ConversationManager> m_manager;
};

} // namespace kits
