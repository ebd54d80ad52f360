#include "Geometry.h"

#include <cmath>

namespace ui {

AffineTransform AffineTransform::rotation(double radians) {
    double c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

} // namespace ui
