#pragma once

#include "Geometry.h"

#include <foundation/Data.h>

#include <memory>
#include <string>

namespace ui {

// A decoded picture: its size and scale, not its pixels. Images from the bundle carry their
// resource name; images from data have none. An image never changes once made, so the bundle's
// images are shared by everyone who asks for the same name.
class Image {
public:
    enum RenderingMode { Automatic = 0, AlwaysOriginal = 1, AlwaysTemplate = 2 };

    // The bundle's root image of that name for the main screen's scale: name@3x.png, name@2x.png,
    // then name.png, trying only the scales at or below the screen's. A name may carry its
    // extension ("1.png" is found as 1@2x.png or 1.png). Null when no variant is a usable image.
    // Found images are decoded once and kept per name and screen scale until `resetCache`.
    static std::shared_ptr<Image> named(const std::string& name);
    // A PNG or JPEG picture of at most foundation::limits::kMaxImagePixels pixels, at scale 1;
    // null for any other data, a truncated picture or a larger one.
    static std::shared_ptr<Image> withData(const foundation::Data& data);
    // Forgets the images `named` has kept (the platform's reset).
    static void resetCache();

    Image(int pixelWidth, int pixelHeight, double scale, std::string name)
        : m_pixelWidth(pixelWidth), m_pixelHeight(pixelHeight), m_scale(scale), m_name(std::move(name)) {}

    // In points: pixels divided by the scale of the file the image came from.
    Size size() const { return {m_pixelWidth / m_scale, m_pixelHeight / m_scale}; }
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    double scale() const { return m_scale; }
    // The name the image was asked for by, as given; empty for images made from data.
    const std::string& name() const { return m_name; }

    int renderingMode() const { return m_renderingMode; }
    // A copy drawn in that mode (see RenderingMode), with the same name, size and scale.
    std::shared_ptr<Image> imageWithRenderingMode(int mode) const;

private:
    int m_pixelWidth;
    int m_pixelHeight;
    double m_scale;
    std::string m_name;
    int m_renderingMode{Automatic};
};

} // namespace ui
