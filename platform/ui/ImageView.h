#pragma once

#include "View.h"

#include <memory>

namespace ui {

class Image;

// How a view fits its content into its bounds, as the platform numbers it.
enum ContentMode : int {
    ContentModeScaleToFill = 0,
    ContentModeScaleAspectFit = 1,
    ContentModeScaleAspectFill = 2,
};

// A view that shows one image. Like the platform's, it takes no touches until told to.
class ImageView : public View {
public:
    static std::shared_ptr<ImageView> create(Rect frame = {}) { return std::make_shared<ImageView>(frame); }
    explicit ImageView(Rect frame = {});

    std::string className() const override { return "ImageView"; }

    const std::shared_ptr<Image>& image() const { return m_image; }
    void setImage(std::shared_ptr<Image> image) { m_image = std::move(image); }
    int contentMode() const { return m_contentMode; }
    void setContentMode(int mode) { m_contentMode = mode; }

protected:
    void dumpOwnFields(nlohmann::ordered_json& out) const override;

private:
    std::shared_ptr<Image> m_image;
    int m_contentMode{ContentModeScaleToFill};
};

} // namespace ui
