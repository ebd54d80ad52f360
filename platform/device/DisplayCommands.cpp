// Script lines that play the device's own movements and the system's display.

#include "Device.h"
#include "ScriptLine.h"

#include <ui/Application.h>

#include <cmath>

namespace device {

namespace {

std::string rotate(const nlohmann::json& v) {
    // Only whole numbers 0 to 6 pass, and they reach the application as an int.
    auto orientation = wholeNumber(v, 0, 6);
    if (!orientation)
        return "rotate takes a device orientation, a whole number from 0 to 6, not " + quoted(v);
    ui::Application::shared().deliverDeviceOrientation(int(*orientation));
    return {};
}

std::string statusBarFrame(const nlohmann::json& v) {
    // Each of the four must be a JSON number with a finite value; e.g. [0, 20, 375, 20] becomes
    // that frame, while three numbers or a string anywhere gives the usage.
    constexpr const char* usage = "status-bar-frame takes [X, Y, W, H], four finite numbers";
    if (!v.is_array() || v.size() != 4)
        return usage;
    double n[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>()))
            return usage;
        n[i] = v[i].get<double>();
    }
    ui::Application::shared().deliverStatusBarFrame({n[0], n[1], n[2], n[3]});
    return {};
}

} // namespace

void addDisplayCommands(CommandTable& table) {
    table["rotate"] = rotate;
    table["status-bar-frame"] = statusBarFrame;
}

} // namespace device
