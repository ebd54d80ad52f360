#include "support/AppFixture.h"

#include <device/Device.h>
#include <foundation/Bundle.h>
#include <foundation/Data.h>
#include <foundation/Files.h>
#include <foundation/PlatformReset.h>
#include <ui/Image.h>
#include <ui/Screen.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using testing_support::TemporaryFolder;

namespace {

// Deflate's bits go out least significant first; its Huffman codes most significant first.
class BitWriter {
public:
    void bits(std::uint32_t value, int count) {
        m_pending |= value << m_count;
        m_count += count;
        for (; m_count >= 8; m_count -= 8, m_pending >>= 8)
            m_bytes.push_back(char(m_pending & 0xff));
    }
    void code(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1) << (length - 1 - i);
        bits(reversed, length);
    }
    std::string finish() {
        if (m_count > 0)
            m_bytes.push_back(char(m_pending & 0xff));
        return m_bytes;
    }

private:
    std::string m_bytes;
    std::uint32_t m_pending = 0;
    int m_count = 0;
};

// A zlib stream of `count` zero bytes: one zero, then copies of the 258 bytes before, in one block
// of fixed codes (13 bits for 258 bytes, so even gigabytes of zeros stay small).
std::string zlibZeros(std::uint64_t count) {
    BitWriter out;
    out.bits(1, 1); // the final block
    out.bits(1, 2); // fixed codes
    std::uint64_t left = count;
    if (left > 0) {
        out.code(0x30, 8); // literal 0
        --left;
    }
    for (; left >= 258; left -= 258) {
        out.code(0xc5, 8); // length 258
        out.code(0, 5);    // distance 1
    }
    for (; left > 0; --left)
        out.code(0x30, 8);
    out.code(0, 7); // end of block
    std::uint32_t adler = std::uint32_t(count % 65521) << 16 | 1;
    std::string stream = "\x78\x01" + out.finish();
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(char(adler >> shift));
    return stream;
}

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffff;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

std::string bigEndian32(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string pngChunk(const std::string& type, const std::string& data) {
    return bigEndian32(std::uint32_t(data.size())) + type + data + bigEndian32(crc32(type + data));
}

// A black 8-bit grey PNG of that size; `extraZeros` more bytes than its rows need make its data
// unpack to more than the picture.
std::string png(std::uint32_t width, std::uint32_t height, std::uint64_t extraZeros = 0) {
    std::string header = bigEndian32(width) + bigEndian32(height) + std::string("\x08\x00\x00\x00\x00", 5);
    std::uint64_t rows = std::uint64_t(height) * (width + 1); // each row starts with its filter byte
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", zlibZeros(rows + extraZeros)) + pngChunk("IEND", "");
}

void appendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

// A PNG of those RGBA pixels, row by row from the top.
std::string rgbaPNG(int width, int height, const std::vector<unsigned char>& pixels) {
    std::string out;
    stbi_write_png_to_func(appendTo, &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

// The same PNG with one byte of its IHDR data changed (0-3 width, 4-7 height, 8 depth, 9 colour
// type, 12 interlace); nothing checks the CRC before the pixels.
std::string pngWithHeaderByte(std::string bytes, int offset, int value) {
    bytes[8 + 8 + offset] = char(value);
    return bytes;
}

std::string jpegOf(int width, int height, const std::vector<unsigned char>& rgb) {
    std::string out;
    stbi_write_jpg_to_func(appendTo, &out, width, height, 3, rgb.data(), 90);
    return out;
}

std::string jpeg(int width, int height) {
    std::vector<unsigned char> pixels(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (unsigned char)(i * 37);
    return jpegOf(width, height, pixels);
}

// The same JPEG with one byte of its frame segment changed, counted from the segment's marker
// (1: the marker's kind, 4: bits per sample, 5-8: height and width, 9: components, 11: the first
// component's sampling factors).
std::string jpegWithFrameByte(int offset, int value) {
    std::string bytes = jpeg(8, 8);
    bytes[bytes.find("\xff\xc0") + offset] = char(value);
    return bytes;
}

// The same JPEG with the size in its frame header changed.
std::string jpegDeclaring(std::uint16_t width, std::uint16_t height) {
    std::string bytes = jpeg(8, 8);
    auto frame = bytes.find("\xff\xc0");
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width);
    return bytes;
}

// The same JPEG with its first Huffman table claiming 510 codes: more than a table holds.
std::string jpegWithOverfullHuffmanTable() {
    std::string bytes = jpeg(8, 8);
    auto table = bytes.find("\xff\xc4");
    bytes[table + 19] = '\xff'; // codes of 15 bits
    bytes[table + 20] = '\xff'; // codes of 16 bits
    return bytes;
}

// The same JPEG with a comment that holds what would be an overfull Huffman table elsewhere.
std::string jpegWithTableLookalikeInAComment() {
    std::string lookalike = std::string("\xff\xc4\x00\x14\x00", 5) + std::string(16, '\xff');
    std::string comment = "\xff\xfe" + std::string{char(0), char(lookalike.size() + 2)} + lookalike;
    return jpeg(4, 5).insert(2, comment);
}

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int value : values)
        out.push_back(char(value));
    return out;
}

// Small sound pictures of formats the app never ships.
std::string gif() {
    return "GIF89a" + bytes({1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255,  255,  255, 0x2c, 0,
                             0, 0, 0, 1, 0,    1, 0, 0, 2, 2, 0x44, 0x01, 0,   0x3b});
}
std::string bmp() {
    return "BM" +
           bytes({70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0}) +
           std::string(24, '\0') + std::string(16, '\x7f');
}
std::string psd() {
    return "8BPS" + bytes({0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 2, 0, 8, 0, 3}) +
           std::string(14, '\0') + std::string(12, '\x7f');
}
std::string pic() {
    return bytes({0x53, 0x80, 0xf6, 0x34}) + std::string(84, '\0') + "PICT" + bytes({0, 2, 0, 2}) +
           std::string(8, '\0') + bytes({0, 8, 0, 0xe0}) + std::string(12, '\x7f');
}
std::string pnm() {
    return "P6\n2 2\n255\n" + std::string(12, '\x7f');
}
// 80 bytes declaring 8194 x 48130 pixels, most of them missing.
std::string tga() {
    std::string header = bytes({0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x20, 0x02, 0xbc, 24, 0});
    std::string runs;
    while (header.size() + runs.size() < 80)
        runs += bytes({0xff, 0x20, 0x40, 0x60});
    return (header + runs).substr(0, 80);
}
// A run-length row cut short, which a decoder of this format reads for ever.
std::string hdr() {
    return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 8\n" + bytes({2, 2, 0, 8, 1});
}

foundation::Data data(const std::string& bytes) {
    return foundation::Data(bytes);
}

// A bundle of its own in a temporary folder, on a screen of the scale a case asks for.
class ImageTest : public testing_support::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        useNewBundle();
    }

    void useNewBundle() {
        m_bundle.emplace();
        std::ofstream(m_bundle->path() / "Info.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleName</key><string>Images</string></dict></plist>)";
        foundation::Bundle::main().load(m_bundle->path());
        ui::Image::resetCache();
    }
    void put(const std::string& file, const std::string& contents) {
        std::ofstream(m_bundle->path() / file, std::ios::binary) << contents;
    }
    void remove(const std::string& file) { std::filesystem::remove(m_bundle->path() / file); }
    static void useScreenScale(double scale) { ui::Screen::main().configure({375, 667}, scale); }

    std::optional<TemporaryFolder> m_bundle;
};

TEST_F(ImageTest, NamedTakesTheBestVariantAtOrBelowTheScreenScale) {
    // Each variant's pixels give it its own size in points: plain 10 x 10, @2x 20 x 10, @3x 30 x 10.
    const std::string plain = png(10, 10), twice = png(40, 20), thrice = png(90, 30);
    struct Variants {
        bool plain, twice, thrice;
    };
    struct Case {
        const char* label;
        double screenScale;
        Variants present;
        const char* name;
        int expectedScale; // 0: no image
    } cases[] = {
        {"scale 1 takes the plain file", 1, {true, true, true}, "a", 1},
        {"scale 2 takes @2x", 2, {true, true, true}, "a", 2},
        {"scale 3 takes @3x", 3, {true, true, true}, "a", 3},
        {"scale 3 without @3x takes @2x", 3, {true, true, false}, "a", 2},
        {"scale 3 with the plain file only", 3, {true, false, false}, "a", 1},
        {"scale 2 without @2x takes the plain file", 2, {true, false, true}, "a", 1},
        {"scale 2.5 tries @2x", 2.5, {true, true, true}, "a", 2},
        {"scale 2 never takes @3x", 2, {false, false, true}, "a", 0},
        {"scale 1 never takes @2x", 1, {false, true, false}, "a", 0},
        {"a name with its extension", 2, {true, true, true}, "a.png", 2},
        {"a name with its extension, plain file only", 3, {true, false, false}, "a.png", 1},
        {"no file at all", 2, {false, false, false}, "a", 0},
        {"another name", 2, {true, true, true}, "b", 0},
        {"a name reaching into a folder", 2, {true, true, true}, "../a", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        useNewBundle();
        useScreenScale(c.screenScale);
        if (c.present.plain)
            put("a.png", plain);
        if (c.present.twice)
            put("a@2x.png", twice);
        if (c.present.thrice)
            put("a@3x.png", thrice);
        auto image = ui::Image::named(c.name);
        if (c.expectedScale == 0) {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->scale(), c.expectedScale);
        EXPECT_EQ(image->size().width, 10 * c.expectedScale);
        EXPECT_EQ(image->size().height, 10);
        EXPECT_EQ(image->name(), c.name);
    }
}

TEST_F(ImageTest, NamedSizeIsPixelsOverTheFileScale) {
    useScreenScale(3);
    put("guide@3x.png", png(1242, 2208));
    auto image = ui::Image::named("guide");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), 1242);
    EXPECT_EQ(image->pixelHeight(), 2208);
    EXPECT_EQ(image->size().width, 414);
    EXPECT_EQ(image->size().height, 736);
}

TEST_F(ImageTest, TheBestVariantPresentDecidesEvenWhenItIsNoImage) {
    put("a@2x.png", "not a picture");
    put("a.png", png(10, 10));
    EXPECT_EQ(ui::Image::named("a"), nullptr);
}

TEST_F(ImageTest, NamedLooksUpOnceForEachScreenScaleUntilThePlatformResets) {
    put("a@2x.png", png(40, 20));
    put("a.png", png(10, 10));
    auto first = ui::Image::named("a");
    ASSERT_NE(first, nullptr);

    // The files change on disk; what was found stays as it was found.
    put("a@2x.png", png(60, 60));
    remove("a.png");
    EXPECT_EQ(ui::Image::named("a"), first);
    EXPECT_EQ(ui::Image::named("a")->size().width, 20);
    EXPECT_EQ(first->pixels().width, 40) << "the pixels are those of the file that was found";

    // Another screen scale is another lookup.
    useScreenScale(1);
    EXPECT_EQ(ui::Image::named("a"), nullptr);

    foundation::resetPlatform();
    foundation::Bundle::main().load(m_bundle->path()); // the same bundle, launched again
    useScreenScale(2);
    auto after = ui::Image::named("a");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->size().width, 30);
}

TEST_F(ImageTest, ARefusedFileIsRememberedUntilThePlatformResets) {
    put("a@2x.png", png(4097, 4096));
    EXPECT_EQ(ui::Image::named("a"), nullptr);
    put("a@2x.png", png(40, 20));
    EXPECT_EQ(ui::Image::named("a"), nullptr);

    foundation::resetPlatform();
    foundation::Bundle::main().load(m_bundle->path());
    useScreenScale(2);
    auto after = ui::Image::named("a");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->pixelWidth(), 40);
}

TEST_F(ImageTest, NotFindingAnImageIsNotRemembered) {
    EXPECT_EQ(ui::Image::named("late"), nullptr);
    put("late@2x.png", png(4, 4));
    EXPECT_NE(ui::Image::named("late"), nullptr);
}

TEST_F(ImageTest, RenderingModeMakesACopyWithTheSameNameAndSize) {
    put("1@2x.png", png(40, 20));
    auto image = ui::Image::named("1.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->renderingMode(), ui::Image::Automatic);
    for (int mode : {ui::Image::AlwaysOriginal, ui::Image::AlwaysTemplate, ui::Image::Automatic}) {
        SCOPED_TRACE(mode);
        auto copy = image->imageWithRenderingMode(mode);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, image);
        EXPECT_EQ(copy->renderingMode(), mode);
        EXPECT_EQ(copy->name(), "1.png");
        EXPECT_EQ(copy->size().width, 20);
        EXPECT_EQ(copy->size().height, 10);
        EXPECT_EQ(copy->scale(), 2);
    }
    EXPECT_EQ(image->renderingMode(), ui::Image::Automatic);
    EXPECT_EQ(ui::Image::named("1.png")->renderingMode(), ui::Image::Automatic);
}

TEST(ImageDataTest, PNGAndJPEGDecodeToTheirSizeAtScaleOne) {
    struct Case {
        const char* label;
        std::string bytes;
        int width, height;
    } cases[] = {
        {"PNG", png(3, 2), 3, 2},
        {"PNG with an empty data chunk before its data",
         png(3, 2).insert(8 + 25, pngChunk("IDAT", "") + pngChunk("IDAT", "")), 3, 2},
        {"JPEG", jpeg(4, 5), 4, 5},
        {"JPEG with a comment", jpegWithTableLookalikeInAComment(), 4, 5},
        {"PNG of as many pixels as allowed", png(4096, 4096), 4096, 4096},
        {"PNG of one row as long as allowed", png(4096 * 4096, 1), 4096 * 4096, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto image = ui::Image::withData(data(c.bytes));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixelWidth(), c.width);
        EXPECT_EQ(image->pixelHeight(), c.height);
        EXPECT_EQ(image->scale(), 1);
        EXPECT_EQ(image->name(), "");
    }
}

// Where the decoder would part from a plain reading of the header, the header decides, as it
// decides the size of what is decoded.
TEST(ImageDataTest, TheHeaderAloneDecidesWhetherThereIsAnImage) {
    const std::string sound = png(3, 2);
    const std::string soundJPEG = jpeg(8, 8);
    auto afterSignature = [&](const std::string& chunk) { return std::string(sound).insert(8, chunk); };
    auto afterStart = [&](const std::string& bytes) { return std::string(soundJPEG).insert(2, bytes); };
    struct Case {
        const char* label;
        std::string bytes;
        int width, height; // 0: no image
    } cases[] = {
        {"PNG behind a CgBI chunk", afterSignature(pngChunk("CgBI", bytes({0x50, 0, 0x20, 2}))), 3, 2},
        {"PNG whose CgBI chunk runs past the end", sound.substr(0, 8) + bigEndian32(200) + "CgBI", 0, 0},
        {"PNG with a chunk before IHDR", afterSignature(pngChunk("tEXt", "a")), 0, 0},
        {"PNG cut inside IHDR", sound.substr(0, 8 + 8 + 12), 0, 0},
        {"PNG without IHDR's CRC", sound.substr(0, 8 + 8 + 13), 3, 2},
        {"PNG of width 0", pngWithHeaderByte(sound, 3, 0), 0, 0},
        {"PNG of height 2^24 + 2", pngWithHeaderByte(sound, 4, 1), 0, 0},
        {"16-bit grey PNG", pngWithHeaderByte(sound, 8, 16), 3, 2},
        {"4-bit colour PNG", pngWithHeaderByte(pngWithHeaderByte(sound, 9, 2), 8, 4), 0, 0},
        {"16-bit paletted PNG", pngWithHeaderByte(pngWithHeaderByte(sound, 9, 3), 8, 16), 0, 0},
        {"PNG of colour type 5", pngWithHeaderByte(sound, 9, 5), 0, 0},
        {"PNG of interlace method 2", pngWithHeaderByte(sound, 12, 2), 0, 0},
        {"JPEG with bytes between its segments",
         std::string(soundJPEG).insert(soundJPEG.find("\xff\xdb"), "pad"), 8, 8},
        {"JPEG with fill bytes before a marker",
         std::string(soundJPEG).insert(soundJPEG.find("\xff\xdb"), "\xff\xff"), 8, 8},
        {"JPEG with bytes right after its start", afterStart("pad"), 0, 0},
        {"JPEG with a scan before its frame", afterStart(bytes({0xff, 0xda, 0, 2})), 0, 0},
        {"JPEG with a segment running past the end", soundJPEG.substr(0, 10), 0, 0},
        {"JPEG cut inside its frame", soundJPEG.substr(0, soundJPEG.find("\xff\xc0") + 12), 0, 0},
        {"lossless JPEG", jpegWithFrameByte(1, 0xc3), 0, 0},
        {"arithmetic-coded JPEG", jpegWithFrameByte(1, 0xc9), 0, 0},
        {"progressive JPEG frame", jpegWithFrameByte(1, 0xc2), 8, 8},
        {"JPEG of 12-bit samples", jpegWithFrameByte(4, 12), 0, 0},
        {"JPEG whose height comes after the scan", jpegWithFrameByte(6, 0), 0, 0},
        {"JPEG of two components", jpegWithFrameByte(9, 2), 0, 0},
        {"JPEG sampled five times across", jpegWithFrameByte(11, 0x51), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto image = ui::Image::withData(data(c.bytes));
        if (c.width == 0) {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixelWidth(), c.width);
        EXPECT_EQ(image->pixelHeight(), c.height);
    }
}

TEST(ImageDataTest, PixelsAreThePictureAsRGBARowsFromTheTop) {
    const std::vector<unsigned char> rgba = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,
                                             10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
    const std::vector<unsigned char> blackRows(3 * 2 * 4, 0), opaque = {0, 0, 0, 255};
    std::vector<unsigned char> black;
    for (int i = 0; i < 6; ++i)
        black.insert(black.end(), opaque.begin(), opaque.end());
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<unsigned char> expected;
    } cases[] = {
        {"RGBA PNG", rgbaPNG(3, 2, rgba), rgba},
        {"grey PNG", png(3, 2), black},
        {"grey PNG with an empty data chunk before its data",
         png(3, 2).insert(8 + 25, pngChunk("IDAT", "") + pngChunk("IDAT", "")), black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto image = ui::Image::withData(data(c.bytes));
        ASSERT_NE(image, nullptr);
        auto pixels = image->pixels();
        EXPECT_EQ(pixels.width, 3);
        EXPECT_EQ(pixels.height, 2);
        EXPECT_EQ(pixels.rgba, c.expected);
        EXPECT_EQ(image->imageWithRenderingMode(ui::Image::AlwaysOriginal)->pixels().rgba, c.expected);
    }

    // A JPEG of one colour comes back as that colour, give or take its rounding, and opaque.
    std::vector<unsigned char> orange;
    for (int i = 0; i < 16 * 8; ++i)
        orange.insert(orange.end(), {200, 120, 40});
    auto pixels = ui::Image::withData(data(jpegOf(16, 8, orange)))->pixels();
    ASSERT_EQ(pixels.rgba.size(), 16u * 8 * 4);
    for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
        SCOPED_TRACE(i / 4);
        EXPECT_NEAR(pixels.rgba[i], 200, 3);
        EXPECT_NEAR(pixels.rgba[i + 1], 120, 3);
        EXPECT_NEAR(pixels.rgba[i + 2], 40, 3);
        ASSERT_EQ(pixels.rgba[i + 3], 255);
    }

    // An image made without a file has nothing to draw.
    EXPECT_EQ(ui::Image(3, 2, 1, "").pixels().rgba, blackRows);
}

// A sound header with damaged pixel data behind it still makes the image, from the bundle and from
// data alike; its pixels are what the decoder makes of the file, or transparent where it gives up.
TEST_F(ImageTest, DamagedPixelDataBehindASoundHeaderStillMakesTheImage) {
    const std::string sound = png(64, 64);
    const std::string soundJPEG = jpeg(32, 32);
    const std::string rowShort =
        png(4096, 4096)
            .replace(8 + 25, std::string::npos,
                     pngChunk("IDAT", zlibZeros(4095 * 4097)) + pngChunk("IEND", ""));
    struct Case {
        const char* label;
        std::string bytes;
        int width, height;
        bool transparent; // the decoder gives up on it
    } cases[] = {
        {"a PNG cut in its data", sound.substr(0, 50), 64, 64, true},
        {"a PNG without its data", sound.substr(0, 8 + 25), 64, 64, true},
        {"a PNG a row short", rowShort, 4096, 4096, true},
        {"a one-pixel PNG unpacking to 16 MB", png(1, 1, 16 << 20), 1, 1, true},
        {"a JPEG with an overfull Huffman table", jpegWithOverfullHuffmanTable(), 8, 8, true},
        {"the same after fill bytes before its start", "\xff\xff" + jpegWithOverfullHuffmanTable(), 8, 8,
         true},
        {"a JPEG cut before its scan", soundJPEG.substr(0, soundJPEG.find("\xff\xda")), 32, 32, true},
        {"a JPEG cut in its scan", soundJPEG.substr(0, soundJPEG.size() / 2), 32, 32, false},
        {"a JPEG without its end marker", soundJPEG.substr(0, soundJPEG.size() - 2), 32, 32, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        useNewBundle();
        put("damaged@2x.png", c.bytes);
        for (auto image : {ui::Image::withData(data(c.bytes)), ui::Image::named("damaged")}) {
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->pixelWidth(), c.width);
            EXPECT_EQ(image->pixelHeight(), c.height);
            auto pixels = image->pixels();
            ASSERT_EQ(pixels.rgba.size(), std::size_t(c.width) * c.height * 4);
            bool allTransparent =
                std::all_of(pixels.rgba.begin(), pixels.rgba.end(), [](auto v) { return v == 0; });
            EXPECT_EQ(allTransparent, c.transparent);
        }
    }
}

// Each of these once decoded, spun or took gigabytes; now each is no image, from data or from the
// bundle alike: no header, a header past the limits, or another format.
TEST_F(ImageTest, WhatIsNoUsablePictureGivesNoImage) {
    const std::string sound = png(64, 64);
    struct Case {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"text", "not an image\n"},
        {"garbage", std::string(200, '\x5a')},
        {"a PNG signature alone", sound.substr(0, 8)},
        {"a PNG of 16000 x 16000", png(16000, 16000)},
        {"a PNG one column over the limit", png(4097, 4096)},
        {"a JPEG declaring 16000 x 16000", jpegDeclaring(16000, 16000)},
        {"GIF", gif()},
        {"BMP", bmp()},
        {"PSD", psd()},
        {"PIC", pic()},
        {"PNM", pnm()},
        {"TGA declaring 8194 x 48130", tga()},
        {"HDR cut in its first row", hdr()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ui::Image::withData(data(c.bytes)), nullptr);
        useNewBundle();
        put("bad.png", c.bytes);
        EXPECT_EQ(ui::Image::named("bad"), nullptr);
    }
}

// Damaged JPEGs the decoder reads on through: a scan a marker cuts short where a code still needs
// bits (the bit reader goes on with zeros), and a file without its quantisation table (the decoder
// reads the table it never filled, and its sums once ran past an int). Each gives the picture its
// frame declares, with the same pixels every time.
TEST(ImageDataTest, DamagedJPEGsTheDecoderReadsThroughDecodeTheSameEveryTime) {
    struct Case {
        const char* file;
        int width, height;
    } cases[] = {
        {"jpeg-scan-cut-by-marker.jpg", 3, 2},
        {"jpeg-without-quantisation-table.jpg", 11523, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto file = foundation::readFile(std::string(VORSEL_TEST_DATA) + "/" + c.file);
        ASSERT_TRUE(file);
        std::vector<std::vector<std::uint8_t>> decoded;
        for (int run = 0; run < 2; ++run) {
            auto image = ui::Image::withData(foundation::Data(*file));
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->pixelWidth(), c.width);
            EXPECT_EQ(image->pixelHeight(), c.height);
            decoded.push_back(image->pixels().rgba);
        }
        EXPECT_EQ(decoded[0], decoded[1]);
    }
}

} // namespace
