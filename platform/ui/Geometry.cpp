/*
 * Implements the geometry helpers: log-friendly numbers, rotation and inversion of affine
 * transforms, and the upright box around moved corners.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace ui {

nlohmann::json jsonNumber(double value) {
    // Non-finite and huge values stay doubles, which keeps the conversion to long long in range.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return value;
    double whole = std::round(value);
    // For example, 2.9999999999 prints as 3, while 2.5 stays 2.5.
    if (std::fabs(value - whole) < 1e-9)
        return static_cast<long long>(whole);
    return value;
}

AffineTransform AffineTransform::rotation(double radians) {
    double c = std::cos(radians), s = std::sin(radians);
    // A quarter turn gives a cosine near 6e-17 rather than 0, which the callers tidy.
    return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::inverted() const {
    double det = a * d - b * c;
    // A singular or non-finite determinant yields the identity.
    if (det == 0 || !std::isfinite(det))
        return {};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    return boxAroundMovedCorners(r, [this](Point p) { return apply(p); });
}

Rect boxAround(const Point (&corners)[4]) {
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (auto& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // A corner a hair from zero is snapped to 0. Width and height are left as computed.
    auto tidy = [](double v) { return std::fabs(v) < 1e-12 ? 0 : v; };
    return {tidy(minX), tidy(minY), maxX - minX, maxY - minY};
}

} // namespace ui
