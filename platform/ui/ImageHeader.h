#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace ui {

enum class ImageFormat { PNG, JPEG };

// What an image file says about itself before its pixels: its format and its size in pixels.
struct ImageHeader {
    ImageFormat format;
    std::uint32_t width;
    std::uint32_t height;
};

// Reads the header of a PNG (its signature and IHDR chunk, after any CgBI chunks) or a JPEG (its
// segments up to the frame header), and nothing past it: what follows may be cut short or damaged
// without changing the answer. Nullopt for any other format, a header cut short, a size of zero,
// and a header the decoder cannot take (a PNG bit depth and colour type the format does not pair,
// a JPEG frame that is not baseline, extended or progressive, or not of 8-bit samples). One pass
// over the bytes before the size, never past the file's end, whatever the file holds.
std::optional<ImageHeader> readImageHeader(const std::uint8_t* bytes, std::size_t length);

} // namespace ui
