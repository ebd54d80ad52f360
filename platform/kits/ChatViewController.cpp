/*
 * Notes whether the app gave a title, and starts the conversation once. The title and product card
 * are logged as they stand when the screen first is about to appear.
 */
#include "ChatViewController.h"

#include "KitLog.h"

namespace kits {

namespace {
nlohmann::ordered_json describeCard(const std::shared_ptr<const ChatProductCard>& card) {
    if (!card)
        return nullptr;
    return {{"title", orNull(card->title)},
            {"desc", orNull(card->desc)},
            {"pictureUrl", orNull(card->pictureUrl)},
            {"url", orNull(card->url)},
            {"note", orNull(card->note)},
            {"show", card->show}};
}
} // namespace

void ChatViewController::setTitle(std::string title) {
    // Kept so that the log tells a screen with no title apart from one with an empty title.
    m_hasTitle = true;
    ui::ViewController::setTitle(std::move(title));
}

void ChatViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Later appearances start nothing, so a title or card changed after that is not logged.
    if (!m_started)
        startConversation();
}

void ChatViewController::startConversation() {
    m_started = true;
    logKit("chat", "chat-screen",
           {{"title", m_hasTitle ? nlohmann::ordered_json(title()) : nullptr},
            {"card", describeCard(m_productCard)}});
}

} // namespace kits
