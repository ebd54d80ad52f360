#pragma once

#include "Geometry.h"

#include <optional>
#include <string>

namespace ui {

// The main screen. Its bounds follow the interface orientation from system version 8.0 on; below
// that they stay portrait.
class Screen {
public:
    static Screen& main();

    void configure(Size portraitSize, double scale);
    Rect bounds() const;
    Size portraitSize() const { return m_portrait; }
    double scale() const { return m_scale; }

private:
    Size m_portrait{375, 667};
    double m_scale{2};
};

// The device: system version, user-interface idiom and physical orientation.
class Device {
public:
    enum Idiom { Phone = 0, Pad = 1, Other = 5 };

    static Device& current();

    const std::string& systemVersion() const { return m_systemVersion; }
    // nullopt when the device cannot be asked for its idiom.
    std::optional<int> userInterfaceIdiom() const { return m_idiom; }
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
