#include "ImageHeader.h"

#include <cstring>
#include <string_view>

namespace ui {

namespace {

// Every read is checked against the end first, so `at` never passes `length` and nothing is read
// past the file.
class HeaderReader {
public:
    HeaderReader(const std::uint8_t* bytes, std::size_t length) : m_bytes(bytes), m_length(length) {}

    std::optional<ImageHeader> png() const {
        static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        constexpr std::size_t kChunkFrame = 12; // length and type before the data, the CRC after it
        if (!has(0, sizeof kSignature) || std::memcmp(m_bytes, kSignature, sizeof kSignature) != 0)
            return std::nullopt;
        std::size_t at = sizeof kSignature;
        // The decoder takes the chunk that marks a picture prepared for the phone's own renderer
        // before the IHDR chunk; any other chunk there makes the file no PNG.
        while (has(at, 8) && type(at) == "CgBI") {
            std::size_t dataLength = be32(at);
            if (!has(at, kChunkFrame) || dataLength > m_length - at - kChunkFrame)
                return std::nullopt;
            at += kChunkFrame + dataLength;
        }
        constexpr std::size_t kHeaderData = 13;
        if (!has(at, 8 + kHeaderData) || type(at) != "IHDR" || be32(at) != kHeaderData)
            return std::nullopt;
        std::size_t data = at + 8;
        std::uint32_t width = be32(data), height = be32(data + 4);
        int depth = m_bytes[data + 8], colorType = m_bytes[data + 9];
        int compression = m_bytes[data + 10], filter = m_bytes[data + 11], interlace = m_bytes[data + 12];
        if (width == 0 || height == 0 || !pngDepthFits(colorType, depth) || compression != 0 || filter != 0 ||
            interlace > 1)
            return std::nullopt;
        return ImageHeader{ImageFormat::PNG, width, height};
    }

    // The segments are walked as the decoder walks them up to the frame: a start-of-image marker
    // (after any 0xff fill bytes), then tables, restart intervals, application data and comments,
    // with any bytes that are not a marker skipped between segments.
    std::optional<ImageHeader> jpeg() const {
        std::size_t at = 0;
        if (!has(0, 1) || m_bytes[0] != 0xff)
            return std::nullopt;
        while (has(at, 1) && m_bytes[at] == 0xff)
            ++at;
        if (!has(at, 1) || m_bytes[at] != 0xd8)
            return std::nullopt;
        ++at;
        for (bool first = true;; first = false) {
            while (!first && has(at, 1) && m_bytes[at] != 0xff)
                ++at;
            if (!has(at, 1) || m_bytes[at] != 0xff)
                return std::nullopt;
            while (has(at, 1) && m_bytes[at] == 0xff)
                ++at;
            if (!has(at, 1))
                return std::nullopt;
            int marker = m_bytes[at++];
            if (marker == 0xc0 || marker == 0xc1 || marker == 0xc2) // baseline, extended, progressive
                return jpegFrame(at);
            bool segmentBeforeFrame = marker == 0xc4 || marker == 0xdb || marker == 0xdd ||
                                      (marker >= 0xe0 && marker <= 0xef) || marker == 0xfe;
            if (!segmentBeforeFrame || !has(at, 2))
                return std::nullopt;
            std::size_t segment = be16(at);
            if (segment < 2 || !has(at, segment))
                return std::nullopt;
            at += segment;
        }
    }

private:
    bool has(std::size_t at, std::size_t count) const { return at <= m_length && count <= m_length - at; }
    std::string_view type(std::size_t chunk) const {
        return {reinterpret_cast<const char*>(m_bytes) + chunk + 4, 4};
    }
    std::uint32_t be16(std::size_t at) const { return std::uint32_t(m_bytes[at]) << 8 | m_bytes[at + 1]; }
    std::uint32_t be32(std::size_t at) const { return be16(at) << 16 | be16(at + 2); }

    // The pairs the format defines: grey takes every depth, a palette up to 8 bits, the rest 8 or 16.
    static bool pngDepthFits(int colorType, int depth) {
        switch (colorType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
        }
    }

    // `at`: past the frame marker. The frame's length, 8-bit samples, a height and width, then
    // 1, 3 or 4 components, each with sampling factors of 1 to 4 and one of four quantisation tables.
    std::optional<ImageHeader> jpegFrame(std::size_t at) const {
        if (!has(at, 8))
            return std::nullopt;
        std::size_t frameLength = be16(at);
        int precision = m_bytes[at + 2];
        std::uint32_t height = be16(at + 3), width = be16(at + 5);
        int components = m_bytes[at + 7];
        if (precision != 8 || height == 0 || width == 0 ||
            !(components == 1 || components == 3 || components == 4) ||
            frameLength != 8 + 3 * std::size_t(components) || !has(at, frameLength))
            return std::nullopt;
        for (int i = 0; i < components; ++i) {
            std::size_t component = at + 8 + 3 * std::size_t(i);
            int horizontal = m_bytes[component + 1] >> 4, vertical = m_bytes[component + 1] & 15;
            int table = m_bytes[component + 2];
            if (horizontal < 1 || horizontal > 4 || vertical < 1 || vertical > 4 || table > 3)
                return std::nullopt;
        }
        return ImageHeader{ImageFormat::JPEG, width, height};
    }

    const std::uint8_t* m_bytes;
    std::size_t m_length;
};

} // namespace

std::optional<ImageHeader> readImageHeader(const std::uint8_t* bytes, std::size_t length) {
    HeaderReader reader(bytes, length);
    if (auto header = reader.png())
        return header;
    return reader.jpeg();
}

} // namespace ui
