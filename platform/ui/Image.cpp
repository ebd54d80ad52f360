#include "Image.h"

#include "Screen.h"

#include <foundation/Bundle.h>
#include <foundation/Limits.h>
#include <foundation/PropertyList.h>

#include <fmt/format.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// Everything the decoder holds is counted against an allowance set from the size the image's
// header declares, so a stream that unpacks to more than its picture needs fails instead of
// growing. One thread decodes, so one count will do.
struct DecoderMemory {
    std::size_t allowed{0};
    std::size_t held{0};
};
DecoderMemory decoderMemory;

// Each block carries its size in front of it, aligned as malloc aligns.
struct alignas(std::max_align_t) BlockHeader {
    std::size_t size;
};

bool decoderMayTake(std::size_t more) {
    return more <= decoderMemory.allowed - decoderMemory.held;
}

void* decoderAllocate(std::size_t size) {
    if (!decoderMayTake(size))
        return nullptr;
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    if (!header)
        return nullptr;
    header->size = size;
    decoderMemory.held += size;
    return header + 1;
}

void decoderRelease(void* block) {
    if (!block)
        return;
    auto* header = static_cast<BlockHeader*>(block) - 1;
    decoderMemory.held -= header->size;
    std::free(header);
}

void* decoderReallocate(void* block, std::size_t size) {
    if (!block)
        return decoderAllocate(size);
    auto* header = static_cast<BlockHeader*>(block) - 1;
    std::size_t old = header->size;
    if (size > old && !decoderMayTake(size - old))
        return nullptr;
    auto* moved = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + size));
    if (!moved)
        return nullptr;
    decoderMemory.held = decoderMemory.held - old + size;
    moved->size = size;
    return moved + 1;
}

} // namespace

// The decoder is compiled here, private to this file, with only the formats the app ships: every
// other format's code, and its faults on hostile files, stays out of the program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_MALLOC(size) decoderAllocate(size)
#define STBI_REALLOC(block, size) decoderReallocate(block, size)
#define STBI_FREE(block) decoderRelease(block)
#include <stb_image.h>

namespace ui {

namespace {

// Lets the decoder hold what a picture of that many pixels needs, while it lives.
class DecoderAllowance {
public:
    explicit DecoderAllowance(std::size_t pixels) {
        using namespace foundation::limits;
        decoderMemory = {kImageDecodeBaseBytes + pixels * kImageDecodeBytesPerPixel, 0};
    }
    ~DecoderAllowance() { decoderMemory = {}; }
    DecoderAllowance(const DecoderAllowance&) = delete;
    DecoderAllowance& operator=(const DecoderAllowance&) = delete;
};

struct PixelSize {
    int width;
    int height;
};

// The header is read first, so a picture declaring more pixels than the limit is refused before
// anything is spent on it; then the whole picture is decoded, so a truncated one is refused too.
std::optional<PixelSize> decode(const std::uint8_t* bytes, std::size_t length) {
    if (length == 0 || length > INT_MAX)
        return std::nullopt;
    int width = 0, height = 0, channels = 0;
    {
        DecoderAllowance header(0);
        if (!stbi_info_from_memory(bytes, int(length), &width, &height, &channels))
            return std::nullopt;
    }
    if (width <= 0 || height <= 0 ||
        std::size_t(width) * std::size_t(height) > foundation::limits::kMaxImagePixels)
        return std::nullopt;
    DecoderAllowance picture(std::size_t(width) * std::size_t(height));
    stbi_uc* pixels = stbi_load_from_memory(bytes, int(length), &width, &height, &channels, 0);
    if (!pixels)
        return std::nullopt;
    stbi_image_free(pixels);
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
    static std::map<std::pair<std::string, double>, std::shared_ptr<Image>> images;
    return images;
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
