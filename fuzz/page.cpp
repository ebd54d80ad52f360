// The page and the outside world driving the app: a device script (JSON Lines) run through the
// real container on the virtual clock. Calls reach every service and action of the sample bundle
// with whatever arguments the input holds; advances, taps, loads and the services' answers mixed
// in open and close screens between them. A line the device refuses changes nothing; the run goes
// on with the next one, where the device itself would stop. The bundle's images are one pixel each
// (fuzz::bundleCopy), so a launch costs little.

#include "FuzzSupport.h"

#include <device/ScriptLine.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto device = fuzz::launchApp(fuzz::bundleCopy());
    if (!device)
        std::abort(); // the sample bundle always launches
    auto script = fuzz::text(data, size);
    while (!script.empty()) {
        auto end = script.find('\n');
        auto text = script.substr(0, end);
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
        auto first = text.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || text[first] == '#')
            continue;
        auto line = device::parseScriptLine(text);
        if (line.error.empty())
            device->runLine(line.value);
        device::Device::takeNotices();
    }
    fuzz::endRun(device);
    return 0;
}
