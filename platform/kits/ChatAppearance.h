#pragma once

#include <memory>

namespace ui {
class Image;
}

namespace kits {

// How the chat kit's screens look: the head images beside the customer's own messages and beside
// the agent's. A screen takes the images set when it is made; they stay until set again, and
// setting none clears an image.
class ChatAppearance {
public:
    std::shared_ptr<ui::Image> customerHeadImage() const { return m_customerHeadImage; }
    void setCustomerHeadImage(std::shared_ptr<ui::Image> image);
    std::shared_ptr<ui::Image> serviceHeadImage() const { return m_serviceHeadImage; }
    void setServiceHeadImage(std::shared_ptr<ui::Image> image);

private:
    std::shared_ptr<ui::Image> m_customerHeadImage;
    std::shared_ptr<ui::Image> m_serviceHeadImage;
};

} // namespace kits
