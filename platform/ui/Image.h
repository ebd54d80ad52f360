#pragma once

#include "Geometry.h"

#include <foundation/Data.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// A picture: its size and scale, read from its file's header, and the file, decoded only when
// someone asks for the pixels. Images from the bundle carry their resource name; images from data
// have none. An image never changes once made, so the bundle's images are shared by everyone who
// asks for the same name.
class Image {
public:
    enum RenderingMode { Automatic = 0, AlwaysOriginal = 1, AlwaysTemplate = 2 };

    // 8-bit red, green, blue and alpha for each pixel, row by row from the top.
    struct Pixels {
        int width;
        int height;
        std::vector<std::uint8_t> rgba;
    };

    // The bundle's root image of that name for the main screen's scale: name@3x.png, name@2x.png,
    // then name.png, trying only the scales at or below the screen's. A name may carry its
    // extension ("1.png" is found as 1@2x.png or 1.png). Null when no variant is there, or when the
    // best one present is not an image `withData` takes. What a name finds, an image or a refused
    // file, is kept per name and screen scale until `resetCache`; finding no file is not.
    static std::shared_ptr<Image> named(const std::string& name);
    // The picture in a PNG or JPEG file's bytes, at scale 1, as its header declares it; null for
    // any other data, a header that cannot be read, or more than foundation::limits::kMaxImagePixels
    // pixels. The bytes after the header are not looked at until the pixels are asked for.
    static std::shared_ptr<Image> withData(const foundation::Data& data);
    // Forgets the images `named` has kept (the platform's reset).
    static void resetCache();

    // An image of that size with no file behind it: its pixels are all transparent.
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
    // A copy drawn in that mode (see RenderingMode), with the same name, size, scale and file.
    std::shared_ptr<Image> imageWithRenderingMode(int mode) const;

    // The picture, decoded from the file now, on every call (keep what is drawn from it). Always
    // pixelWidth x pixelHeight pixels: a file whose pixel data is damaged or cut short gives what
    // the decoder makes of it, or transparent pixels where the decoder gives up, as a phone draws
    // such a file rather than losing the image.
    Pixels pixels() const;

private:
    // The image a file's header declares, or null (see withData).
    static std::shared_ptr<Image> fromFile(std::shared_ptr<const std::string> file, double scale,
                                           std::string name);

    int m_pixelWidth;
    int m_pixelHeight;
    double m_scale;
    std::string m_name;
    int m_renderingMode{Automatic};
    std::shared_ptr<const std::string> m_file; // the encoded picture; null: none
};

} // namespace ui
