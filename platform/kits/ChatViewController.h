#pragma once

#include "ChatTypes.h"

#include <ui/ViewController.h>

#include <memory>

namespace ui {
class Image;
}

namespace kits {

// The chat kit's conversation screen. It shows the head images that the kit's appearance had when
// the screen was made, and starts its conversation (with its title and product card) the first
// time it is about to appear.
class ChatViewController : public ui::ViewController {
public:
    ChatViewController(std::shared_ptr<ui::Image> customerHeadImage,
                       std::shared_ptr<ui::Image> serviceHeadImage)
        : m_customerHeadImage(std::move(customerHeadImage)), m_serviceHeadImage(std::move(serviceHeadImage)) {
    }

    std::string className() const override { return "ChatViewController"; }

    void setTitle(std::string title) override;
    std::shared_ptr<const ChatProductCard> productCard() const { return m_productCard; }
    void setProductCard(std::shared_ptr<const ChatProductCard> card) { m_productCard = std::move(card); }
    std::shared_ptr<ui::Image> customerHeadImage() const { return m_customerHeadImage; }
    std::shared_ptr<ui::Image> serviceHeadImage() const { return m_serviceHeadImage; }
    bool conversationStarted() const { return m_started; }

    void viewWillAppear(bool animated) override;

private:
    void startConversation();

    std::shared_ptr<ui::Image> m_customerHeadImage;
    std::shared_ptr<ui::Image> m_serviceHeadImage;
    std::shared_ptr<const ChatProductCard> m_productCard;
    bool m_hasTitle{false};
    bool m_started{false};
};

} // namespace kits
