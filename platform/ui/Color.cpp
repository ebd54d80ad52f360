#include "Color.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace ui {

// Looks a colour up by its platform name in a fixed table.
std::optional<Color> Color::named(const std::string& name) {
    // The table is built once, on the first call.
    static const std::map<std::string, Color> colors{
        {"black", {0, 0, 0, 1}},
        {"darkGray", {1 / 3.0, 1 / 3.0, 1 / 3.0, 1}},
        {"lightGray", {2 / 3.0, 2 / 3.0, 2 / 3.0, 1}},
        {"white", {1, 1, 1, 1}},
        {"gray", {0.5, 0.5, 0.5, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 0.5, 0, 1}},
        {"purple", {0.5, 0, 0.5, 1}},
        {"brown", {0.6, 0.4, 0.2, 1}},
        {"clear", {0, 0, 0, 0}},
    };
    auto it = colors.find(name);
    if (it == colors.end())
        return std::nullopt;
    return it->second;
}

std::string Color::hex() const {
    // Each channel is clamped to 0–1 and rounded to a byte. For example, 0.5 gives lround(127.5) =
    // 128, written "80", and 1.7 gives 255.
    auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(red), byte(green), byte(blue), byte(alpha));
}

} // namespace ui
