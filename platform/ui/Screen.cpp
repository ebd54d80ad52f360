#include "Screen.h"

#include "Application.h"

#include <foundation/Strings.h>

namespace ui {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

void Screen::configure(Size portraitSize, double scale) {
    m_portrait = portraitSize;
    m_scale = scale;
}

Rect Screen::bounds() const {
    int orientation = Application::shared().statusBarOrientation();
    bool landscape = orientation == 3 || orientation == 4;
    if (landscape && Device::current().systemVersionAtLeast("8.0"))
        return {0, 0, m_portrait.height, m_portrait.width};
    return {0, 0, m_portrait.width, m_portrait.height};
}

Device& Device::current() {
    static Device device;
    return device;
}

void Device::configure(std::string systemVersion, std::optional<int> idiom, int orientation) {
    m_systemVersion = std::move(systemVersion);
    m_idiom = idiom;
    m_orientation = orientation;
}

bool Device::systemVersionAtLeast(const std::string& version) const {
    return foundation::compare(m_systemVersion, version, foundation::kNumericSearch) >= 0;
}

} // namespace ui
