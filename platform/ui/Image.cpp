#include "Image.h"

#include "ImageDecoder.h"
#include "Screen.h"

#include <foundation/Bundle.h>
#include <foundation/Limits.h>
#include <foundation/PlatformReset.h>
#include <foundation/PropertyList.h>

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace ui {

namespace {

struct PixelSize {
    int width;
    int height;
};

// The JPEG decoder we build on (stb_image 2.27) writes past its tables when a Huffman table
// declares more than 256 codes, and it reads such tables while reading the header. So the file's
// segments are walked first, as that decoder reads them, and each Huffman table is checked. Where
// the walk and the decoder could part (garbage between segments, after the end), the walk reads
// on, so it sees every table the decoder could reach, and maybe more.
class JPEGWalk {
public:
    JPEGWalk(const std::uint8_t* bytes, std::size_t length) : m_bytes(bytes), m_length(length) {}

    // `at`: past the start-of-image marker.
    bool huffmanTablesFit(std::size_t at) {
        while (at < m_length) {
            if (m_bytes[at] != 0xff) {
                ++at;
                continue;
            }
            while (at < m_length && m_bytes[at] == 0xff)
                ++at;
            int marker = byte(at++);
            if (marker == 0xd9) // end of image: the decoder reads no further
                break;
            if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8))
                continue; // markers without a segment
            std::size_t length = std::size_t(byte(at) << 8 | byte(at + 1));
            if (marker == 0xc4 && !huffmanSegmentFits(at + 2, int(length) - 2))
                return false;
            at += std::max<std::size_t>(length, 2);
            if (marker == 0xda)
                at = endOfScan(at);
        }
        return true;
    }

private:
    // Past the end the decoder reads zeros.
    int byte(std::size_t at) const { return at < m_length ? m_bytes[at] : 0; }

    bool huffmanSegmentFits(std::size_t at, int left) const {
        while (left > 0) {
            int table = byte(at);
            if (table >> 4 > 1 || (table & 15) > 3)
                return true; // the decoder refuses the file here
            int codes = 0;
            for (int bits = 1; bits <= 16; ++bits)
                codes += byte(at + bits);
            if (codes > 256)
                return false;
            at += 17 + codes;
            left -= 17 + codes;
        }
        return true;
    }

    // The first marker after a scan's coded data: 0xff followed (after fill bytes) by anything but
    // a stuffed zero or a restart marker.
    std::size_t endOfScan(std::size_t at) const {
        for (; at < m_length; ++at) {
            if (m_bytes[at] != 0xff)
                continue;
            std::size_t next = at + 1;
            while (next < m_length && m_bytes[next] == 0xff)
                ++next;
            int marker = byte(next);
            if (next < m_length && marker != 0x00 && !(marker >= 0xd0 && marker <= 0xd7))
                return at;
            at = next;
        }
        return m_length;
    }

    const std::uint8_t* m_bytes;
    std::size_t m_length;
};

// Where a JPEG's segments begin, past its start-of-image marker; nullopt when the data is no JPEG.
// The decoder takes any number of 0xff fill bytes before a marker, the first one included.
std::optional<std::size_t> jpegSegmentsStart(const std::uint8_t* bytes, std::size_t length) {
    std::size_t at = 0;
    while (at < length && bytes[at] == 0xff)
        ++at;
    if (at == 0 || at == length || bytes[at] != 0xd8)
        return std::nullopt;
    return at + 1;
}

// The PNG decoder we build on copies each image-data chunk after the ones before it, into a buffer
// it makes at the first chunk that holds data: an empty one before that hands memcpy a null
// pointer (undefined behaviour, which lets the compiler drop the decoder's own checks). Such a
// chunk carries nothing, so the decoder is given the file without it; nullopt when there is none.
// One the decoder refuses before copying (first in the file, or before the palette a paletted
// picture needs) stays, so the decoder still refuses the file.
std::optional<std::string> withoutEmptyLeadingImageData(const std::uint8_t* bytes, std::size_t length) {
    constexpr std::size_t kSignature = 8, kChunkFrame = 12; // length and type, the CRC after the data
    constexpr int kPaletted = 3;
    auto be32 = [&](std::size_t at) {
        return std::size_t(bytes[at]) << 24 | std::size_t(bytes[at + 1]) << 16 |
               std::size_t(bytes[at + 2]) << 8 | std::size_t(bytes[at + 3]);
    };
    std::optional<std::string> kept;
    std::size_t copiedUpTo = 0;
    int colorType = -1;
    bool palette = false;
    for (std::size_t at = kSignature; length - at >= kChunkFrame;) {
        auto dataLength = be32(at);
        std::string_view type(reinterpret_cast<const char*>(bytes) + at + 4, 4);
        if (type == "IDAT" && dataLength > 0)
            break;
        if (type == "IDAT" && at > kSignature && (colorType != kPaletted || palette)) {
            if (!kept)
                kept.emplace();
            kept->append(reinterpret_cast<const char*>(bytes) + copiedUpTo, at - copiedUpTo);
            copiedUpTo = at + kChunkFrame;
        }
        if (dataLength > length - at - kChunkFrame)
            break;
        if (type == "IHDR" && dataLength >= 10)
            colorType = bytes[at + 8 + 9];
        palette = palette || type == "PLTE";
        at += kChunkFrame + dataLength;
    }
    if (kept)
        kept->append(reinterpret_cast<const char*>(bytes) + copiedUpTo, length - copiedUpTo);
    return kept;
}

// The header is read first, so a picture declaring more pixels than the limit is refused before
// anything is spent on it; then the whole picture is decoded, so a truncated one is refused too.
std::optional<PixelSize> decode(const std::uint8_t* bytes, std::size_t length) {
    if (length == 0 || length > INT_MAX)
        return std::nullopt;
    if (length > 8 && std::memcmp(bytes, "\x89PNG", 4) == 0) {
        if (auto kept = withoutEmptyLeadingImageData(bytes, length))
            return decode(reinterpret_cast<const std::uint8_t*>(kept->data()), kept->size());
    }
    if (auto segments = jpegSegmentsStart(bytes, length);
        segments && !JPEGWalk(bytes, length).huffmanTablesFit(*segments))
        return std::nullopt;
    int width = 0, height = 0;
    if (!decodedHeader(bytes, int(length), width, height))
        return std::nullopt;
    if (width <= 0 || height <= 0 ||
        std::size_t(width) * std::size_t(height) > foundation::limits::kMaxImagePixels)
        return std::nullopt;
    if (!decodes(bytes, int(length), std::size_t(width) * std::size_t(height)))
        return std::nullopt;
    return PixelSize{width, height};
}

// "1.png" names the same files as "1": the scale suffix goes before an image file's extension.
std::pair<std::string, std::string> splitExtension(const std::string& name) {
    for (std::string_view type : {"png", "jpg", "jpeg"}) {
        if (name.size() > type.size() + 1 && name.ends_with(type) &&
            name[name.size() - type.size() - 1] == '.')
            return {name.substr(0, name.size() - type.size() - 1), std::string(type)};
    }
    return {name, "png"};
}

// The best variant present decides: when it is not a usable image there is no image, as with no
// file at all.
std::shared_ptr<Image> loadNamed(const std::string& name, double screenScale) {
    auto [stem, type] = splitExtension(name);
    const auto& bundle = foundation::Bundle::main();
    for (int scale : {3, 2, 1}) {
        if (scale > 1 && scale > screenScale)
            continue;
        auto path = bundle.pathForResource(scale == 1 ? stem : fmt::format("{}@{}x", stem, scale), type);
        if (!path)
            continue;
        auto bytes = foundation::readFile(path->string());
        if (!bytes)
            return nullptr;
        auto picture = decode(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
        if (!picture)
            return nullptr;
        return std::make_shared<Image>(picture->width, picture->height, scale, name);
    }
    return nullptr;
}

std::map<std::pair<std::string, double>, std::shared_ptr<Image>>& namedImages() {
    static foundation::KeptInstance<std::map<std::pair<std::string, double>, std::shared_ptr<Image>>> images(
        foundation::ResetStep::Screens);
    return *images;
}

} // namespace

std::shared_ptr<Image> Image::named(const std::string& name) {
    // Only the bundle's root images: a name reaching into a folder, or out of the bundle, finds none.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        return nullptr;
    auto key = std::make_pair(name, Screen::main().scale());
    auto& images = namedImages();
    if (auto found = images.find(key); found != images.end())
        return found->second;
    auto image = loadNamed(name, key.second);
    if (image)
        images.emplace(std::move(key), image);
    return image;
}

std::shared_ptr<Image> Image::withData(const foundation::Data& data) {
    auto picture = decode(data.bytes().data(), data.length());
    if (!picture)
        return nullptr;
    return std::make_shared<Image>(picture->width, picture->height, 1, "");
}

void Image::resetCache() {
    namedImages().clear();
}

std::shared_ptr<Image> Image::imageWithRenderingMode(int mode) const {
    auto copy = std::make_shared<Image>(*this);
    copy->m_renderingMode = mode;
    return copy;
}

} // namespace ui
