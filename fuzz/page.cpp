// The page and the outside world driving the app: a device script (JSON Lines) run through the
// real container on the virtual clock. Calls reach every service and action of the sample bundle
// with whatever arguments the input holds; advances, taps, loads and the services' answers mixed
// in open and close screens between them. A line the device refuses changes nothing; the run goes
// on with the next one, where the device itself would stop. The bundle's images are one pixel each
// (fuzz::bundleCopy), so a launch costs little.
//
// A first line "# vorsel: OPTIONS" launches the device with those options, as a scenario's does
// (--device, --screen, --scale, --idiom, --system-version, --orientation, --hold-load), so other
// screens, systems and orientations are reached too; the bundle and the data folder stay the
// target's own.

#include "FuzzSupport.h"

#include <device/Options.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The device options of the script's first line, or the defaults.
device::Options optionsOf(std::string_view script) {
    constexpr std::string_view kHeader = "# vorsel:";
    if (!script.starts_with(kHeader))
        return {};
    auto line = script.substr(kHeader.size(), script.find('\n') - kHeader.size());
    std::vector<std::string> args;
    std::istringstream words{std::string(line)};
    for (std::string word; words >> word;)
        args.push_back(word);
    auto parsed = device::parseOptions(args, fuzz::bundleCopy());
    return parsed.options ? *parsed.options : device::Options{};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto script = fuzz::text(data, size);
    auto device = fuzz::launchApp(fuzz::bundleCopy(), {}, optionsOf(script));
    if (!device)
        std::abort(); // the sample bundle always launches
    while (!script.empty()) {
        auto end = script.find('\n');
        auto text = script.substr(0, end);
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
        auto first = text.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || text[first] == '#')
            continue;
        device->runText(text); // a page call's line read straight into its record, as the device reads it
        device::Device::takeNotices();
    }
    fuzz::endRun(device);
    return 0;
}
