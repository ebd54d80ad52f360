// The application main function of the headless device: parses the command line, boots the app
// and runs the device script.

#include "Device.h"

#include <ui/Application.h>

#include <foundation/Bundle.h>
#include <foundation/DeviceLog.h>

#include <fmt/format.h>

#include <fstream>
#include <iostream>

#ifndef VORSEL_DEFAULT_BUNDLE
#define VORSEL_DEFAULT_BUNDLE "bundle"
#endif
#ifndef VORSEL_VERSION
#define VORSEL_VERSION "0"
#endif

namespace {

constexpr double kIdleLimitSeconds = 600;

// Runs the script's lines in order; returns the exit status.
int runScript(device::Device& device, std::istream& in, const std::string& name) {
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        auto first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#')
            continue;
        auto line = nlohmann::json::parse(text, nullptr, false);
        std::string error = line.is_discarded() ? "not JSON" : device.runLine(line);
        auto notices = device::Device::takeNotices();
        if (!notices.empty())
            std::cout.flush();
        for (auto& notice : notices)
            std::cerr << fmt::format("vorsel: {}:{}: {}\n", name, number, notice);
        if (!error.empty()) {
            std::cout.flush();
            std::cerr << fmt::format("vorsel: {}:{}: {}\n", name, number, error);
            return 1;
        }
    }
    return 0;
}

} // namespace

namespace ui {

int applicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = device::parseOptions(args, VORSEL_DEFAULT_BUNDLE);
    if (!parsed.options) {
        std::cerr << "vorsel: " << parsed.error << "\n\n" << device::usage();
        return 2;
    }
    auto& options = *parsed.options;
    if (options.help) {
        std::cout << device::usage();
        return 0;
    }
    if (options.version) {
        std::cout << "vorsel " << VORSEL_VERSION << "\n";
        return 0;
    }

    std::ifstream file;
    if (options.script && *options.script != "-") {
        file.open(*options.script);
        if (!file) {
            std::cerr << fmt::format("vorsel: {}: cannot be read\n", *options.script);
            return 1;
        }
    }

    foundation::DeviceLog::shared().setOutput(&std::cout);
    device::Device device(options);
    try {
        device.launch(delegateClassName ? delegateClassName : "");
    } catch (const foundation::BundleError& error) {
        std::cout.flush();
        std::cerr << "vorsel: " << error.what() << "\n";
        return 1;
    }

    if (!options.script) {
        device.runUntilIdle(kIdleLimitSeconds);
        return 0;
    }
    if (*options.script == "-")
        return runScript(device, std::cin, "stdin");
    return runScript(device, file, *options.script);
}

} // namespace ui
