// The container's configuration file: the input takes the place of the bundle's config.xml and
// the app launches with it, runs until nothing is pending and stops.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::launchWithBundleFile("config.xml", fuzz::text(data, size));
    return 0;
}
