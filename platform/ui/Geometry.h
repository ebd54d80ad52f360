#pragma once

#include <nlohmann/json.hpp>

namespace ui {

// A coordinate for the device log: whole numbers print without a fraction, and values within a
// billionth of a whole number (what a quarter turn leaves behind in floating point) print as it.
nlohmann::json jsonNumber(double value);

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
    Rect(Point o, Size s) : origin(o), size(s) {}

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    Point mid() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    bool isEmpty() const { return !(size.width > 0) || !(size.height > 0); }
    // Whether the point lies inside (the far edges excluded); never for a rectangle with NaN.
    bool contains(Point p) const {
        return p.x >= origin.x && p.y >= origin.y && p.x < origin.x + size.width &&
               p.y < origin.y + size.height;
    }
    bool operator==(const Rect&) const = default;

    nlohmann::json toJson() const {
        return {jsonNumber(origin.x), jsonNumber(origin.y), jsonNumber(size.width), jsonNumber(size.height)};
    }
};

// The smallest upright rectangle holding the four corners of `r` moved by `move`. An origin a hair
// from zero (what a quarter turn leaves in floating point) is zero.
template <typename Move> Rect boxAroundMovedCorners(const Rect& r, Move move);

// An affine transform [a b c d tx ty]: (x, y) becomes (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    double a{1}, b{0}, c{0}, d{1}, tx{0}, ty{0};
    bool isIdentity() const { return *this == AffineTransform{}; }
    bool operator==(const AffineTransform&) const = default;
    static AffineTransform rotation(double radians);
    static AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The inverse; the identity when the transform cannot be inverted.
    AffineTransform inverted() const;
    // The smallest upright rectangle holding the transformed rectangle.
    Rect applyToRect(const Rect& r) const;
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

Rect boxAround(const Point (&corners)[4]);

template <typename Move> Rect boxAroundMovedCorners(const Rect& r, Move move) {
    Point corners[4] = {move(r.origin), move(Point{r.x() + r.width(), r.y()}),
                        move(Point{r.x(), r.y() + r.height()}),
                        move(Point{r.x() + r.width(), r.y() + r.height()})};
    return boxAround(corners);
}

} // namespace ui
