#pragma once

#include <container/Plugin.h>
#include <container/ResultRecord.h>

#include <optional>
#include <string>

// The page's customer-service chat: opens the chat kit's screen over the web view controller with
// the user's identity, head images and an optional product card, reports the unread count to the
// page, and closes the screen again.
class cycPlugin final : public container::Plugin {
public:
    cycPlugin();
    std::string className() const override { return "cycPlugin"; }

    void chat(const container::CallRecordPtr& command);
    void backUnreadCount(const container::CallRecordPtr& command);
    void onBack(const container::CallRecordPtr& command);

    // The data text the chat service keeps for the user: [{"key":"real_name", "value":NAME}], NAME
    // written as a JSON string; without a name the value is empty.
    static std::string userDataText(const std::optional<std::string>& userName);

private:
    // Answers `command` with a status and no message.
};
