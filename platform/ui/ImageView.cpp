/*
 * Makes image views ignore touches, and writes their image and any non-default content mode into
 * the screen dump.
 */
#include "ImageView.h"

#include "Image.h"

namespace ui {

ImageView::ImageView(Rect frame) : View(frame) {
    setUserInteractionEnabled(false);
}

void ImageView::dumpOwnFields(nlohmann::ordered_json& out) const {
    // An image made from data dumps its empty name, while no image at all dumps null.
    out["image"] = m_image ? nlohmann::ordered_json(m_image->name()) : nlohmann::ordered_json(nullptr);
    if (m_contentMode != ContentModeScaleToFill)
        out["contentMode"] = m_contentMode;
}

} // namespace ui
