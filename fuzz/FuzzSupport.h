#pragma once

#include <device/Device.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What the fuzz targets share. Each input runs on a fresh platform, as a launch of the device
// would: the data folder is emptied, the device log is written into memory (as text, so the
// writer runs, but nothing reaches a terminal) and the platform is reset when the input is done,
// so no input sees what an earlier one left behind.
namespace fuzz {

std::string_view text(const std::uint8_t* data, std::size_t size);

// A folder of this process under the temporary folder, removed at exit.
const std::filesystem::path& workFolder();
// A copy of the sample bundle in the work folder, made on first use, whose images are all one
// pixel, so that nothing a run does with an image costs more than the run (the image target reads
// images). Targets that read one of its files put the input there.
const std::filesystem::path& bundleCopy();
// The data folder every launch uses, emptied first.
const std::filesystem::path& emptyDataFolder();
void writeFile(const std::filesystem::path& path, std::string_view contents);

// Boots the app from `bundle` on a fresh platform, after `prepare` has put what it wants in the
// empty data folder; null when the bundle cannot serve (the device would exit 1 naming the file).
// `device` gives the rest of the command line (screen, system version, orientation, held load).
std::unique_ptr<device::Device>
launchApp(const std::filesystem::path& bundle,
          const std::function<void(const std::filesystem::path& dataFolder)>& prepare = {},
          device::Options device = {});
// Lets go of the app and puts the platform back as it was before the launch.
void endRun(std::unique_ptr<device::Device>& device);

// The input takes the place of the bundle's file `name`; the app launches with it, runs until
// nothing is pending and stops.
void launchWithBundleFile(const std::string& name, std::string_view contents);

} // namespace fuzz
