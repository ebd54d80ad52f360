#pragma once

#include <cstddef>

// What the platform accepts from a page, a script, a bundle or a disk, each limit named once. Each
// is chosen as a phone app would choose it: far above what sound input needs, far below what would
// exhaust the device's memory, stack or time.
namespace foundation::limits {

// Pixels in one image, read from its header before anything is decoded: 4096 x 4096, the largest
// texture a phone's graphics chip takes and five times the pixels of the largest screen we play.
inline constexpr std::size_t kMaxImagePixels = 4096 * 4096;

// Bytes the image decoder may hold at once, per pixel the image declares and for its tables: room
// for a 16-bit RGBA picture three times over, so a stream that unpacks to more than its picture
// needs (a few hundred kilobytes can unpack to gigabytes) is refused instead of growing.
inline constexpr std::size_t kImageDecodeBytesPerPixel = 24;
inline constexpr std::size_t kImageDecodeBaseBytes = 1 << 20;

} // namespace foundation::limits
