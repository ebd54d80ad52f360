#pragma once

#include <nlohmann/json.hpp>

namespace ui {

// The system font at a size, plain or bold.
struct Font {
    double pointSize{17};
    bool bold{false};

    static Font systemFontOfSize(double size) { return {size, false}; }
    static Font boldSystemFontOfSize(double size) { return {size, true}; }
    bool operator==(const Font&) const = default;
    nlohmann::ordered_json toJson() const;
};

} // namespace ui
