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

// The log is flushed only where it matters: before the device may wait for input, before a
// message on standard error (so the two stay in order) and at exit.
void flushLog() {
    foundation::DeviceLog::shared().flush();
}

int fail(const std::string& message) {
    flushLog();
    std::cerr << "vorsel: " << message << "\n";
    return 1;
}

// The log is the device's whole result: once it cannot be written the run has failed, whatever
// the script still holds. (A reader that goes away ends the device by the usual signal.)
bool logFailed() {
    return foundation::DeviceLog::shared().writeError() != 0;
}
int logFailure() {
    return fail(fmt::format("standard output: the log cannot be written: {}",
                            std::strerror(foundation::DeviceLog::shared().writeError())));
}

// What standard output says of the texts written to it through the stream: 0 or 1.
int streamWritten() {
    if (std::cout.flush())
        return 0;
    std::cerr << "vorsel: standard output cannot be written: " << std::strerror(errno) << "\n";
    return 1;
}

// Runs the script's lines in order; returns the exit status.
int runScript(device::Device& device, int fd, const std::string& name) {
    device::ScriptInput input(fd, flushLog);
    int number = 0;
    while (auto text = input.nextLine()) {
        ++number;
        if (logFailed())
            return logFailure();
        auto first = text->find_first_not_of(" \t\r");
        if (first == std::string::npos || (*text)[first] == '#')
            continue;
        std::string error = device.runText(*text);
        auto notices = device::Device::takeNotices();
        if (!notices.empty())
            flushLog();
        for (auto& notice : notices)
            std::cerr << fmt::format("vorsel: {}:{}: {}\n", name, number, notice);
        if (logFailed())
            return logFailure();
        if (!error.empty())
            return fail(fmt::format("{}:{}: {}", name, number, error));
    }
    if (logFailed())
        return logFailure();
    switch (input.stop()) {
    case device::ScriptInput::Stop::End:
        return 0;
    case device::ScriptInput::Stop::ReadError:
        return fail(fmt::format("{}: cannot be read: {}", name, std::strerror(input.readError())));
    case device::ScriptInput::Stop::TooLong:
        return fail(
            fmt::format("{}:{}: a line longer than {} bytes", name, number + 1, input.maxLineBytes()));
    case device::ScriptInput::Stop::NulByte:
        return fail(fmt::format("{}:{}: a NUL byte at column {}", name, number + 1, input.column()));
    }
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
    // With standard output closed, the next file opened would take its place and the log would go
    // there: refuse to start instead.
    if (::fcntl(STDOUT_FILENO, F_GETFD) < 0) {
        std::cerr << "vorsel: standard output cannot be written: " << std::strerror(errno) << "\n";
        return 1;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = device::parseOptions(args, VORSEL_DEFAULT_BUNDLE);
    if (!parsed.options) {
        std::cerr << "vorsel: " << parsed.error << "\n\n" << device::usage();
        return 2;
    }
    auto& options = *parsed.options;
    if (options.help) {
        std::cout << device::usage();
        return streamWritten();
    }
    if (options.version) {
        std::cout << "vorsel " << VORSEL_VERSION << "\n";
        return streamWritten();
    }

    int scriptFd = STDIN_FILENO;
    if (options.script && *options.script != "-") {
        scriptFd = openScript(*options.script);
        if (scriptFd < 0)
            return 1;
    }

    // The log leaves in blocks as large as the script's are read in; a terminal gets each line.
    foundation::DeviceLog::shared().setOutputFile(STDOUT_FILENO, ::isatty(STDOUT_FILENO));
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
    if (status == 0 && logFailed())
        return logFailure();
    return status;
}

} // namespace ui
