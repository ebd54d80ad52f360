#pragma once

#include <memory>
#include <string>

namespace container {
class WebViewController;
}
namespace kits {
class ConversationDelegate;
}

// The script that hands the page the chat's total unread count.
std::string unreadCountScript(long count);

// Gives the web view controller class its chat extension: each time a web view controller is
// about to appear it becomes the chat kit's conversation delegate, and every change of the unread
// count is passed to its page.
void installConversationDelegateExtension();

// The conversation delegate that stands for `controller`. It is attached to the controller, which
// keeps it alive, and refers back to the controller weakly.
std::shared_ptr<kits::ConversationDelegate> conversationDelegateOf(container::WebViewController& controller);
