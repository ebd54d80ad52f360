#pragma once

// The PNG and JPEG decoder behind ui::Image, kept in a file of its own (see ImageDecoder.cpp).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ui {

// Decodes the whole picture into 8-bit RGBA rows, top to bottom, holding no more than a picture of
// width x height pixels needs while it works. False, `rgba` left as it was, when the file does not
// decode, or decodes to another size.
bool decodeRGBA(const std::uint8_t* bytes, int length, int width, int height,
                std::vector<std::uint8_t>& rgba);

} // namespace ui
