// The application main function of the headless device: parses the command line, boots the app
// and runs the device script.

#include "Device.h"
#include "ScriptInput.h"
#include "ScriptLine.h"

#include <ui/Application.h>

#include <foundation/Bundle.h>
#include <foundation/DeviceLog.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#ifndef VORSEL_DEFAULT_BUNDLE
#define VORSEL_DEFAULT_BUNDLE "bundle"
#endif
#ifndef VORSEL_VERSION
#define VORSEL_VERSION "0"
#endif

namespace {

constexpr double kIdleLimitSeconds = 600;
constexpr std::size_t kLogBlockBytes = 64 * 1024;

// Standard output is flushed only where it matters: before the device may wait for input, before
// a message on standard error (so the two stay in order) and at exit.
void flushLog() {
    std::cout.flush();
}

int fail(const std::string& message) {
    flushLog();
    std::cerr << "vorsel: " << message << "\n";
    return 1;
}

// Runs the script's lines in order; returns the exit status.
int runScript(device::Device& device, int fd, const std::string& name) {
    device::ScriptInput input(fd, flushLog);
    int number = 0;
    while (auto text = input.nextLine()) {
        ++number;
        auto first = text->find_first_not_of(" \t\r");
        if (first == std::string::npos || (*text)[first] == '#')
            continue;
        auto line = device::parseScriptLine(*text);
        std::string error = line.error.empty() ? device.runLine(std::move(line.value)) : line.error;
        auto notices = device::Device::takeNotices();
        if (!notices.empty())
            flushLog();
        for (auto& notice : notices)
            std::cerr << fmt::format("vorsel: {}:{}: {}\n", name, number, notice);
        if (!error.empty())
            return fail(fmt::format("{}:{}: {}", name, number, error));
    }
    if (input.readError())
        return fail(fmt::format("{}: cannot be read: {}", name, std::strerror(input.readError())));
    return 0;
}

// Opens the script named on the command line; -1 with a message when it cannot serve as one.
int openScript(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(fmt::format("{}: cannot be read: {}", path, std::strerror(errno)));
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        fail(fmt::format("{}: is a folder, not a script", path));
        return -1;
    }
    return fd;
}

} // namespace

namespace ui {

int applicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName) {
    // The log leaves in blocks as large as the script's are read in, not the stream's default few
    // kilobytes: it is flushed where that matters anyway (above). A terminal keeps its lines.
    // (Handed no buffer, the C library would keep its own size.)
    static char logBlock[kLogBlockBytes];
    if (!::isatty(STDOUT_FILENO))
        std::setvbuf(stdout, logBlock, _IOFBF, sizeof logBlock);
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

    int scriptFd = STDIN_FILENO;
    if (options.script && *options.script != "-") {
        scriptFd = openScript(*options.script);
        if (scriptFd < 0)
            return 1;
    }

    foundation::DeviceLog::shared().setOutput(&std::cout);
    device::Device device(options);
    try {
        device.launch(delegateClassName ? delegateClassName : "");
    } catch (const foundation::BundleError& error) {
        return fail(error.what());
    }

    int status = 0;
    if (!options.script)
        device.runUntilIdle(kIdleLimitSeconds);
    else
        status = runScript(device, scriptFd, *options.script == "-" ? "stdin" : *options.script);
    if (scriptFd != STDIN_FILENO)
        ::close(scriptFd);
    flushLog();
    return status;
}

} // namespace ui
