#include "ImageDecoder.h"

#include <foundation/Limits.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <vector>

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
    bool mapped;
};

// A picture's pixel buffers are megabytes written once from end to end. They are mapped with
// their pages in place: touching fresh pages one at a time costs a fault each, which was most of
// the time a launch image took to decode. The sanitizing builds take every block from malloc,
// which AddressSanitizer guards: an overflow past a mapped block would go unseen.
#ifdef VORSEL_SANITIZE
constexpr std::size_t kMappedBlockBytes = SIZE_MAX;
#else
constexpr std::size_t kMappedBlockBytes = 256 * 1024;
#endif

// A block of `size` zero bytes behind its header; nothing counted. Zero, because the decoder reads
// tables a damaged file never fills (a JPEG without its quantisation table): the same file then
// always decodes the same, and never shows what the memory held before.
BlockHeader* newBlock(std::size_t size) {
    std::size_t total = sizeof(BlockHeader) + size;
    BlockHeader* header = nullptr;
    bool mapped = size >= kMappedBlockBytes;
    if (mapped) {
        void* pages =
            ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        header = pages == MAP_FAILED ? nullptr : static_cast<BlockHeader*>(pages);
    } else {
        header = static_cast<BlockHeader*>(std::calloc(1, total));
    }
    if (header)
        *header = {size, mapped};
    return header;
}

void dropBlock(BlockHeader* header) {
    if (header->mapped)
        ::munmap(header, sizeof(BlockHeader) + header->size);
    else
        std::free(header);
}

bool decoderMayTake(std::size_t more) {
    return more <= decoderMemory.allowed - decoderMemory.held;
}

void* decoderAllocate(std::size_t size) {
    if (!decoderMayTake(size))
        return nullptr;
    auto* header = newBlock(size);
    if (!header)
        return nullptr;
    decoderMemory.held += size;
    return header + 1;
}

void decoderRelease(void* block) {
    if (!block)
        return;
    auto* header = static_cast<BlockHeader*>(block) - 1;
    decoderMemory.held -= header->size;
    dropBlock(header);
}

void* decoderReallocate(void* block, std::size_t size) {
    if (!block)
        return decoderAllocate(size);
    auto* header = static_cast<BlockHeader*>(block) - 1;
    std::size_t old = header->size;
    if (size > old && !decoderMayTake(size - old))
        return nullptr;
    BlockHeader* moved = nullptr;
    if (header->mapped || size >= kMappedBlockBytes) {
        moved = newBlock(size);
        if (!moved)
            return nullptr;
        std::memcpy(moved + 1, block, std::min(old, size));
        dropBlock(header);
    } else {
        moved = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + size));
        if (!moved)
            return nullptr;
        if (size > old)
            std::memset(reinterpret_cast<char*>(moved + 1) + old, 0, size - old);
        moved->size = size;
    }
    decoderMemory.held = decoderMemory.held - old + size;
    return moved + 1;
}

} // namespace

// The decoder is compiled here, private to this file, with only the formats the app ships: every
// other format's code, and its faults on hostile files, stays out of the program.
//
// The decoder (2.27) computes past an int's range on some damaged files (a JPEG's DC term times
// its quantiser), so this file is compiled with wrapping signed arithmetic (-fwrapv): such a file
// decodes to wrong pixels, with no undefined behaviour. The sanitizing builds also compile it
// without the shift checks (platform/CMakeLists.txt): when a marker cuts a JPEG's scan short, the
// bit reader lets its bit count go below zero and then shifts the zero bytes it pads with by 32 or
// more. Zero shifted stays zero on every target we build for, and the rest of the scan reads as
// zeros.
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

} // namespace

bool decodeRGBA(const std::uint8_t* bytes, int length, int width, int height,
                std::vector<std::uint8_t>& rgba) {
    constexpr int kChannels = 4;
    DecoderAllowance picture(std::size_t(width) * std::size_t(height));
    int decodedWidth = 0, decodedHeight = 0, channels = 0;
    stbi_uc* decoded =
        stbi_load_from_memory(bytes, length, &decodedWidth, &decodedHeight, &channels, kChannels);
    if (!decoded)
        return false;
    bool fits = decodedWidth == width && decodedHeight == height;
    if (fits)
        rgba.assign(decoded, decoded + std::size_t(width) * std::size_t(height) * kChannels);
    stbi_image_free(decoded);
    return fits;
}

} // namespace ui
