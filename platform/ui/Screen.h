#pragma once

#include "Geometry.h"

#include <optional>
#include <string>

namespace ui {

// The main screen, and the status bar drawn on it. The application tells it the interface
// orientation and whether the bar shows; from system version 8.0 on its bounds and the bar's frame
// follow the interface orientation, below that they stay in portrait coordinates (upside down, the
// bar lies along the bottom edge; in landscape, along a long side).
class Screen {
public:
    // The status bar's height wherever it is drawn.
    static constexpr double kStatusBarHeight = 20;

    static Screen& main();

    void configure(Size portraitSize, double scale);
    Rect bounds() const;
    // The bounds less the area the status bar covers.
    Rect applicationFrame() const;
    Size portraitSize() const { return m_portrait; }
    double scale() const { return m_scale; }

    int interfaceOrientation() const { return m_orientation; }
    void setInterfaceOrientation(int orientation) { m_orientation = orientation; }
    // Whether bounds follow the interface orientation (system version 8.0 and later).
    static bool boundsFollowOrientation();

    // The status bar's frame: the empty rectangle while it is hidden; a frame the platform set
    // stands until the bar is hidden, shown or turned.
    Rect statusBarFrame() const;
    void setStatusBarHidden(bool hidden);
    void setStatusBarFrame(std::optional<Rect> frame) { m_statusBarFrame = frame; }

private:
    Rect standardStatusBarFrame() const;

    Size m_portrait{375, 667};
    double m_scale{2};
    int m_orientation{1};
    bool m_statusBarHidden{false};
    std::optional<Rect> m_statusBarFrame;
};

// The device: system version, user-interface idiom and physical orientation.
class Device {
public:
    enum Idiom { Phone = 0, Pad = 1, Other = 5 };

    static Device& current();

    const std::string& systemVersion() const { return m_systemVersion; }
    // nullopt when the device cannot be asked for its idiom.
    std::optional<int> userInterfaceIdiom() const { return m_idiom; }
    bool respondsToUserInterfaceIdiom() const { return m_idiom.has_value(); }
    // 0 unknown, 1 portrait, 2 upside down, 3 and 4 landscape, 5 face up, 6 face down.
    int orientation() const { return m_orientation; }

    void configure(std::string systemVersion, std::optional<int> idiom, int orientation);
    void setOrientation(int orientation) { m_orientation = orientation; }
    // Whether the system version is at least `version` (digit runs compared as numbers).
    bool systemVersionAtLeast(const std::string& version) const;

private:
    std::string m_systemVersion{"10.3"};
    std::optional<int> m_idiom{Phone};
    int m_orientation{1};
};

} // namespace ui
