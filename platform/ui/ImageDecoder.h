#pragma once

// The PNG and JPEG decoder behind ui::Image, kept in a file of its own (see ImageDecoder.cpp).

#include <cstddef>
#include <cstdint>

namespace ui {

// Reads the picture's size from its header alone.
bool decodedHeader(const std::uint8_t* bytes, int length, int& width, int& height);

// Decodes the whole picture, holding at most what `pixels` pixels need, and throws the result away:
// the app only needs to know that the file is a picture it can show.
bool decodes(const std::uint8_t* bytes, int length, std::size_t pixels);

} // namespace ui
