#pragma once

#include <nlohmann/json.hpp>

namespace ui {

// A coordinate for the device log: whole numbers print without a fraction.
inline nlohmann::json jsonNumber(double value) {
    if (value == static_cast<double>(static_cast<long long>(value)) && value > -1e15 && value < 1e15)
        return static_cast<long long>(value);
    return value;
}

struct Point {
    double x{0}, y{0};
    bool operator==(const Point&) const = default;
};

struct Size {
    double width{0}, height{0};
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    bool operator==(const Rect&) const = default;

    nlohmann::json toJson() const {
        return {jsonNumber(origin.x), jsonNumber(origin.y), jsonNumber(size.width), jsonNumber(size.height)};
    }
};

// An affine transform [a b c d tx ty].
struct AffineTransform {
    double a{1}, b{0}, c{0}, d{1}, tx{0}, ty{0};
    bool isIdentity() const { return *this == AffineTransform{}; }
    bool operator==(const AffineTransform&) const = default;
    static AffineTransform rotation(double radians);
    static AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    nlohmann::json toJson() const {
        return {jsonNumber(a), jsonNumber(b), jsonNumber(c), jsonNumber(d), jsonNumber(tx), jsonNumber(ty)};
    }
};

// Autoresizing mask bits.
enum Autoresizing : unsigned {
    FlexibleLeftMargin = 1,
    FlexibleWidth = 2,
    FlexibleRightMargin = 4,
    FlexibleTopMargin = 8,
    FlexibleHeight = 16,
    FlexibleBottomMargin = 32,
};

} // namespace ui
