/*
 * Computes the main screen's geometry and the device's traits, each kept in one instance that is
 * made on first use and tied to the Screens reset step. Bounds swap width and height in landscape
 * only from system version 8.0 on. The status bar's frame comes from a stored override or from the
 * orientation. The application frame cuts the bar's strip off whichever edge the bar lies on.
 */
#include "Screen.h"

#include <foundation/PlatformReset.h>
#include <foundation/Strings.h>

namespace ui {

namespace {
bool isLandscape(int orientation) {
    // Orientations 3 and 4 are the landscape ones, as Device numbers them.
    return orientation == 3 || orientation == 4;
}
} // namespace

Screen& Screen::main() {
    static foundation::KeptInstance<Screen> screen(foundation::ResetStep::Screens);
    return *screen;
}

void Screen::configure(Size portraitSize, double scale) {
    m_portrait = portraitSize;
    m_scale = scale;
}

bool Screen::boundsFollowOrientation() {
    return Device::current().systemVersionAtLeast("8.0");
}

Rect Screen::bounds() const {
    if (isLandscape(m_orientation) && boundsFollowOrientation())
        return {0, 0, m_portrait.height, m_portrait.width};
    return {0, 0, m_portrait.width, m_portrait.height};
}

void Screen::setStatusBarHidden(bool hidden) {
    m_statusBarHidden = hidden;
    // Hiding or showing the bar drops any frame the platform set, so the standard frame applies
    // again.
    m_statusBarFrame.reset();
}

Rect Screen::standardStatusBarFrame() const {
    Rect b = bounds();
    double h = kStatusBarHeight;
    if (boundsFollowOrientation())
        return {0, 0, b.width(), h};
    switch (m_orientation) {
    case 2:
        // For portrait bounds of 375 by 667, upside down gives a bar at 0, 647, 375 by 20.
        return {0, b.height() - h, b.width(), h};
    case 3: // the interface's top is the portrait screen's right edge
        // With 375 by 667 bounds this gives 355, 0, 20 by 667.
        return {b.width() - h, 0, h, b.height()};
    case 4:
        return {0, 0, h, b.height()};
    default:
        return {0, 0, b.width(), h};
    }
}

Rect Screen::statusBarFrame() const {
    if (m_statusBarHidden)
        return {};
    return m_statusBarFrame ? *m_statusBarFrame : standardStatusBarFrame();
}

Rect Screen::applicationFrame() const {
    Rect b = bounds(), bar = statusBarFrame();
    if (bar.isEmpty())
        return b;
    // A 375 by 20 bar runs along a top or bottom edge and trims the height. A 20 by 667 bar is a
    // side strip and trims the width.
    bool alongWidth = bar.width() >= b.width() || bar.width() >= bar.height();
    if (alongWidth) {
        double h = bar.height();
        if (bar.y() > 0) // along the bottom edge
            return {b.x(), b.y(), b.width(), b.height() - h};
        return {b.x(), b.y() + h, b.width(), b.height() - h};
    }
    double w = bar.width();
    if (bar.x() > 0) // along the right edge
        return {b.x(), b.y(), b.width() - w, b.height()};
    return {b.x() + w, b.y(), b.width() - w, b.height()};
}

Device& Device::current() {
    static foundation::KeptInstance<Device> device(foundation::ResetStep::Screens);
    return *device;
}

void Device::configure(std::string systemVersion, std::optional<int> idiom, int orientation) {
    m_systemVersion = std::move(systemVersion);
    m_idiom = idiom;
    m_orientation = orientation;
}

bool Device::systemVersionAtLeast(const std::string& version) const {
    // Compared as numbers, 10.3 is at least 8.0, although a plain character comparison would put
    // it first.
    return foundation::compare(m_systemVersion, version, foundation::kNumericSearch) >= 0;
}

} // namespace ui
