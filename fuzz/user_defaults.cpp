// The user-defaults file, XML or binary: the input is the file the app finds in its data folder at
// launch. What the app read from it must survive being saved: the file written back reads as the
// same entries, each of the same type (data as data, a date as a date, an integer as an integer),
// or the next launch would lose them. The sample app stores nothing of its own at launch (its
// splash screen fades, so no guide flag is written), so the file saved holds what the input held.

#include "FuzzSupport.h"

#include <foundation/Files.h>
#include <foundation/PropertyList.h>
#include <foundation/UserDefaults.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = std::string(fuzz::text(data, size));
    auto device = fuzz::launchApp(fuzz::bundleCopy(), [&](const std::filesystem::path& dataFolder) {
        auto preferences = dataFolder / "Library" / "Preferences";
        std::filesystem::create_directories(preferences);
        fuzz::writeFile(preferences / "com.vorsel.app.plist", input);
    });
    if (!device)
        std::abort(); // the sample bundle always launches
    device->runUntilIdle(600);
    device->runLine({{"dump", "defaults"}});

    auto& defaults = foundation::UserDefaults::standard();
    if (defaults.synchronize()) {
        auto saved = foundation::readFile(defaults.file().string());
        auto reread = saved ? foundation::readPropertyList(*saved) : foundation::PropertyListRead{};
        if (!reread.list || !reread.list->isDictionary())
            std::abort();
        // Compared in the written form, which spells out every type.
        auto original = foundation::readPropertyList(input);
        auto expected = original.list && original.list->isDictionary() ? original.list->xml()
                                                                       : foundation::PropertyList().xml();
        if (reread.list->xml() != expected)
            std::abort();
    }
    fuzz::endRun(device);
    return 0;
}
