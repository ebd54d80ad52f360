// The bundle's Info.plist, XML or binary: the input takes its place and the app launches with it,
// runs until nothing is pending and stops.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::launchWithBundleFile("Info.plist", fuzz::text(data, size));
    return 0;
}
