#pragma once

#include "Geometry.h"

#include <foundation/Data.h>

#include <memory>
#include <string>

namespace ui {

// A decoded picture. Images from the bundle carry their resource name; images from data have none.
class Image {
public:
    // name.png from the bundle, preferring name@Nx.png for the screen's scale N.
    static std::shared_ptr<Image> named(const std::string& name);
    // Decodes PNG, JPEG, GIF, BMP and the other formats the image decoder knows; null otherwise.
    static std::shared_ptr<Image> withData(const foundation::Data& data);

    Image(int pixelWidth, int pixelHeight, double scale, std::string name)
        : m_pixelWidth(pixelWidth), m_pixelHeight(pixelHeight), m_scale(scale), m_name(std::move(name)) {}

    Size size() const { return {m_pixelWidth / m_scale, m_pixelHeight / m_scale}; }
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    double scale() const { return m_scale; }
    const std::string& name() const { return m_name; }

private:
    int m_pixelWidth;
    int m_pixelHeight;
    double m_scale;
    std::string m_name;
};

} // namespace ui
