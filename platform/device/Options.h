#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace device {

// The device's command line.
struct Options {
    std::filesystem::path bundle;
    std::filesystem::path data;
    std::string deviceName{"phone-667"};
    double width{375}, height{667}, scale{2};
    std::optional<int> idiom{0}; // nullopt: the device cannot be asked
    std::string systemVersion{"10.3"};
    int orientation{1};
    bool holdLoad{false};
    std::optional<std::string> script; // "-" for standard input
    bool help{false};
    bool version{false};
};

struct ParseResult {
    std::optional<Options> options;
    std::string error; // usage error when options is empty
};

ParseResult parseOptions(const std::vector<std::string>& args, const std::filesystem::path& defaultBundle);
std::string usage();
std::filesystem::path defaultDataFolder();

} // namespace device
