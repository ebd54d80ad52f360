#pragma once

#include <optional>
#include <string>

namespace ui {

struct Color {
    double red{0}, green{0}, blue{0}, alpha{1};

    static Color black() { return {0, 0, 0, 1}; }
    static Color white() { return {1, 1, 1, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    // The platform's named colours ("black", "white", "red", ...); nullopt for an unknown name.
    static std::optional<Color> named(const std::string& name);

    std::string hex() const; // "#rrggbbaa"
    bool operator==(const Color&) const = default;
};

} // namespace ui
