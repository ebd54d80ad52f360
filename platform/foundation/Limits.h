#pragma once

#include <cstddef>

// What the platform accepts from a page, a script, a bundle or a disk, each limit named once. Each
// is chosen as a phone app would choose it: far above what sound input needs, far below what would
// exhaust the device's memory, stack or time.
namespace foundation::limits {

// Containers nested in one JSON value or property list: deeper input is refused before anything
// recursive touches it, so the recursive writers (device log, property lists) stay far from the
// stack's end. Real pages, payloads and preferences nest a handful of levels.
inline constexpr int kMaxNestingDepth = 512;

// Objects in one property list once shared references are followed: a binary list may name one
// object from many places, so a few hundred bytes could otherwise expand to gigabytes.
inline constexpr std::size_t kMaxPropertyListObjects = 1'000'000;

// Bytes read whole from one file or one URL load (Info.plist, config.xml, user defaults, the start
// page, images), and the longest line of a device script: ten times the largest image or page an
// app ships, a sliver of a phone's memory.
inline constexpr std::size_t kMaxReadBytes = 32 << 20;

// Seconds one URL load may take in all, connecting included: a dead host holds the caller no longer.
inline constexpr double kLoadTimeoutSeconds = 5;

// Virtual seconds one script line may ask for (`advance`, a service latency): a year is longer than
// any wait a script plays, and the clock runs 292 years before it stops at its end.
inline constexpr double kMaxScriptSeconds = 365 * 24 * 3600.0;

// Characters of a bundle identifier, as the app store allows: its defaults file name then stays
// well inside a file system's 255 bytes, with room for the names it is kept aside under.
inline constexpr std::size_t kMaxBundleIdentifierLength = 155;

// Copies of unreadable user-defaults files kept beside the file, newest first: at most this many,
// and older ones only while all together stay within the bytes (two files at the read limit). A
// damaged file is kept for someone to look at, not collected: a launch that finds its file
// unreadable again and again would otherwise fill the disk. The newest copy stays whatever its size.
inline constexpr std::size_t kMaxUnreadableCopies = 3;
inline constexpr std::size_t kMaxUnreadableCopiesBytes = 2 * kMaxReadBytes;

// Analytics records kept in memory (the most recent ones): what a client buffers between uploads.
inline constexpr std::size_t kMaxAnalyticsRecords = 1000;

// Pixels in one image, read from its header before anything is decoded: 4096 x 4096, the largest
// texture a phone's graphics chip takes and five times the pixels of the largest screen we play.
inline constexpr std::size_t kMaxImagePixels = 4096 * 4096;

// Bytes the image decoder may hold at once, per pixel the image declares and for its tables: room
// for a 16-bit RGBA picture three times over, so a stream that unpacks to more than its picture
// needs (a few hundred kilobytes can unpack to gigabytes) is refused instead of growing.
inline constexpr std::size_t kImageDecodeBytesPerPixel = 24;
inline constexpr std::size_t kImageDecodeBaseBytes = 1 << 20;

} // namespace foundation::limits
