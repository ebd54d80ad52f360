#include "Image.h"

#include "ImageDecoder.h"
#include "ImageHeader.h"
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
            if (marker == 0xda) {
                m_sawScan = true;
                at = endOfScan(at);
            }
        }
        return true;
    }

    // Whether the walk met a start of scan: a frame with pixel data, maybe cut short.
    bool sawScan() const { return m_sawScan; }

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
    bool m_sawScan{false};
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

// The pixels of a file whose header declared width x height, decoded once the checks above have
// seen the file (an empty leading data chunk taken out, Huffman tables counted). What the decoder
// refuses draws as nothing: transparent pixels.
std::vector<std::uint8_t> decodePixels(const std::string& file, int width, int height) {
    std::vector<std::uint8_t> rgba;
    auto bytes = reinterpret_cast<const std::uint8_t*>(file.data());
    std::size_t length = file.size();
    std::optional<std::string> kept;
    if (length > 8 && std::memcmp(bytes, "\x89PNG", 4) == 0) {
        if ((kept = withoutEmptyLeadingImageData(bytes, length))) {
            bytes = reinterpret_cast<const std::uint8_t*>(kept->data());
            length = kept->size();
        }
    }
    bool tablesFit = true;
    if (auto segments = jpegSegmentsStart(bytes, length)) {
        JPEGWalk walk(bytes, length);
        tablesFit = walk.huffmanTablesFit(*segments);
        // A JPEG cut short in its scan is drawn as far as it goes, the rest read as zeros: the
        // decoder does that up to an end marker, and refuses a file that has none.
        if (walk.sawScan() && (bytes[length - 2] != 0xff || bytes[length - 1] != 0xd9)) {
            kept.emplace(reinterpret_cast<const char*>(bytes), length).append("\xff\xd9");
            bytes = reinterpret_cast<const std::uint8_t*>(kept->data());
            length = kept->size();
        }
    }
    if (!tablesFit || length > INT_MAX || !decodeRGBA(bytes, int(length), width, height, rgba))
        rgba.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    return rgba;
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

// What a name finds: no file at all, or the best variant present, with its scale and its bytes
// (none when the file could not be read).
struct Variant {
    bool found{false};
    int scale{1};
    std::optional<std::string> bytes;
};

// The best variant present decides: when it is not a usable image there is no image, as with no
// file at all.
Variant bestVariant(const std::string& name, double screenScale) {
    auto [stem, type] = splitExtension(name);
    const auto& bundle = foundation::Bundle::main();
    for (int scale : {3, 2, 1}) {
        if (scale > 1 && scale > screenScale)
            continue;
        auto path = bundle.pathForResource(scale == 1 ? stem : fmt::format("{}@{}x", stem, scale), type);
        if (path)
            return {true, scale, foundation::readFile(path->string())};
    }
    return {};
}

// Found images, and null for files that were refused.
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
    auto variant = bestVariant(name, key.second);
    if (!variant.found)
        return nullptr;
    std::shared_ptr<Image> image;
    if (variant.bytes)
        image = fromFile(std::make_shared<const std::string>(std::move(*variant.bytes)), variant.scale, name);
    images.emplace(std::move(key), image);
    return image;
}

std::shared_ptr<Image> Image::withData(const foundation::Data& data) {
    const auto& bytes = data.bytes();
    return fromFile(std::make_shared<const std::string>(bytes.begin(), bytes.end()), 1, "");
}

std::shared_ptr<Image> Image::fromFile(std::shared_ptr<const std::string> file, double scale,
                                       std::string name) {
    auto header = readImageHeader(reinterpret_cast<const std::uint8_t*>(file->data()), file->size());
    if (!header || std::uint64_t(header->width) * header->height > foundation::limits::kMaxImagePixels)
        return nullptr;
    auto image = std::make_shared<Image>(int(header->width), int(header->height), scale, std::move(name));
    image->m_file = std::move(file);
    return image;
}

Image::Pixels Image::pixels() const {
    if (!m_file)
        return {m_pixelWidth, m_pixelHeight,
                std::vector<std::uint8_t>(std::size_t(m_pixelWidth) * m_pixelHeight * 4)};
    return {m_pixelWidth, m_pixelHeight, decodePixels(*m_file, m_pixelWidth, m_pixelHeight)};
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
