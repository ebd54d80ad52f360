#include "Image.h"

#include "Screen.h"

#include <foundation/Bundle.h>
#include <foundation/PropertyList.h>

#include <stb_image.h>

#include <climits>
#include <cmath>
#include <fmt/format.h>

namespace ui {

namespace {
std::shared_ptr<Image> decode(const std::string& bytes, double scale, std::string name) {
    if (bytes.empty() || bytes.size() > INT_MAX)
        return nullptr;
    int w = 0, h = 0, channels = 0;
    auto* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()),
                                         &w, &h, &channels, 0);
    if (!pixels)
        return nullptr;
    stbi_image_free(pixels);
    return std::make_shared<Image>(w, h, scale, std::move(name));
}
} // namespace

std::shared_ptr<Image> Image::named(const std::string& name) {
    auto& bundle = foundation::Bundle::main();
    int screenScale = int(std::lround(Screen::main().scale()));
    for (int scale = screenScale; scale >= 1; --scale) {
        auto file = scale == 1 ? name : fmt::format("{}@{}x", name, scale);
        auto path = bundle.pathForResource(file, "png");
        if (!path)
            continue;
        if (auto bytes = foundation::readFile(path->string()))
            return decode(*bytes, scale, name);
    }
    return nullptr;
}

std::shared_ptr<Image> Image::withData(const foundation::Data& data) {
    const auto& b = data.bytes();
    return decode(std::string(b.begin(), b.end()), 1, "");
}

} // namespace ui
