#pragma once

#include <optional>
#include <string>

namespace kits {

// Who the chat service talks to: the user's id and a data text the service shows its agents.
struct ChatUserInfo {
    std::optional<std::string> userId;
    std::optional<std::string> data;
};

// A product the conversation is about. Shown, it is posted in the chat as a message; not shown, it
// goes to the chat service along with the start of the conversation.
struct ChatProductCard {
    std::optional<std::string> title;
    std::optional<std::string> desc;
    std::optional<std::string> pictureUrl;
    std::optional<std::string> url;
    std::optional<std::string> note;
    bool show{true};
};

} // namespace kits
