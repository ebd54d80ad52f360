/*
 * Records each head-image change in the kit log, with the image's pixel size or null, before
 * storing it for screens made afterwards.
 */
#include "ChatAppearance.h"

#include "KitLog.h"

#include <ui/Image.h>

namespace kits {

namespace {
// Gives [width, height] in pixels, for example [80, 80], or null when no image is set.
nlohmann::ordered_json describeImage(const std::shared_ptr<ui::Image>& image) {
    if (!image)
        return nullptr;
    return nlohmann::ordered_json::array({image->pixelWidth(), image->pixelHeight()});
}
} // namespace

void ChatAppearance::setCustomerHeadImage(std::shared_ptr<ui::Image> image) {
    logKit("chat", "customer-head-image", {{"image", describeImage(image)}});
    m_customerHeadImage = std::move(image);
}

void ChatAppearance::setServiceHeadImage(std::shared_ptr<ui::Image> image) {
    logKit("chat", "service-head-image", {{"image", describeImage(image)}});
    m_serviceHeadImage = std::move(image);
}

} // namespace kits
