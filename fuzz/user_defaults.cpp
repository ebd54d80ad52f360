// The user-defaults file, XML or binary: the input is the file the app finds in its data folder at
// launch. What the app read from it must survive being saved: the file written back reads as the
// same values, or the next launch would lose them.

#include "FuzzSupport.h"

#include <foundation/DeviceLog.h>
#include <foundation/Files.h>
#include <foundation/PropertyList.h>
#include <foundation/UserDefaults.h>

#include <cstdlib>

namespace {

// Compared as the log writes them: a NaN read back is the NaN that was written.
std::string written(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A property list has no null: what the reader cannot represent (a keyed-archive reference) reads
// as null, and is not written.
nlohmann::json withoutNulls(const nlohmann::json& value) {
    if (value.is_object()) {
        auto out = nlohmann::json::object();
        for (auto& [key, item] : value.items())
            if (!item.is_null())
                out[key] = withoutNulls(item);
        return out;
    }
    if (value.is_array()) {
        auto out = nlohmann::json::array();
        for (auto& item : value)
            if (!item.is_null())
                out.push_back(withoutNulls(item));
        return out;
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto device = fuzz::launchApp(fuzz::bundleCopy(), [&](const std::filesystem::path& dataFolder) {
        auto preferences = dataFolder / "Library" / "Preferences";
        std::filesystem::create_directories(preferences);
        fuzz::writeFile(preferences / "com.vorsel.app.plist", fuzz::text(data, size));
    });
    if (!device)
        std::abort(); // the sample bundle always launches
    device->runUntilIdle(600);
    device->runLine({{"dump", "defaults"}});

    auto& defaults = foundation::UserDefaults::standard();
    if (defaults.synchronize()) {
        auto saved = foundation::readFile(defaults.file().string());
        auto reread = saved ? foundation::parsePropertyList(*saved) : foundation::PropertyListResult{};
        if (!reread.value || written(*reread.value) != written(withoutNulls(defaults.values())))
            std::abort();
    }
    fuzz::endRun(device);
    return 0;
}
