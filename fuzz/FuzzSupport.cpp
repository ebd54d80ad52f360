/*
 * Gives each fuzz input a fresh launch: a process-wide work folder holds a bundle copy and a data
 * folder that is emptied before every launch. launchApp registers the app classes and redirects
 * the proxy variables once per process, sends the device log into an in-memory stream and boots
 * the device. endRun drops the device, drains its notices and clears that stream. Each launchApp
 * is meant to be paired with endRun before the next launchApp, since the data folder and the log
 * are shared by every run.
 */
#include "FuzzSupport.h"

#include <shell/AppClasses.h>

#include <foundation/Bundle.h>
#include <foundation/DeviceLog.h>
#include <foundation/Files.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fuzz {

// A view over the fuzzer's bytes, not a copy, so it is valid only while `data` is.
std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

const std::filesystem::path& workFolder() {
    // Never destroyed, so it is still there when the exit handler removes the folder.
    static const auto* folder = [] {
        // mkdtemp rewrites the XXXXXX in place, so it needs the writable buffer of `pattern`;
        // without the folder no run can proceed, hence the abort.
        auto pattern = (std::filesystem::temp_directory_path() / "vorsel-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return new std::filesystem::path(pattern);
    }();
    // The static initializer registers the handler only once; errors while removing are ignored so
    // exit is never disturbed.
    static const bool removedAtExit = (std::atexit([] {
                                           std::error_code ignored;
                                           std::filesystem::remove_all(*folder, ignored);
                                       }),
                                       true);
    (void)removedAtExit;
    return *folder;
}

const std::filesystem::path& bundleCopy() {
    static const std::filesystem::path copy = [] {
        static const unsigned char onePixel[] = {
            0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
            0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
            0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78,
            0x9c, 0x63, 0x10, 0x50, 0x30, 0x00, 0x00, 0x00, 0xa4, 0x00, 0x61, 0x34, 0x66, 0x7d,
            0x72, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
        auto folder = workFolder() / "bundle";
        // Runs only on first use, because the result is a static.
        std::filesystem::copy(VORSEL_SAMPLE_BUNDLE, folder, std::filesystem::copy_options::recursive);
        // Only entries directly in the copy are checked, not subfolders; each .png there is
        // overwritten with the onePixel bytes.
        for (auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".png")
                writeFile(entry.path(), {reinterpret_cast<const char*>(onePixel), sizeof onePixel});
        return folder;
    }();
    return copy;
}

const std::filesystem::path& emptyDataFolder() {
    // The folder stays from one input to the next; what a run left in it goes.
    static const std::filesystem::path folder = [] {
        auto path = workFolder() / "data";
        std::filesystem::create_directories(path);
        return path;
    }();
    // Emptied on every call, not only the first, because the same folder serves every input.
    if (!foundation::emptyFolder(folder))
        std::abort(); // the next input would see what this one left
    return folder;
}

void writeFile(const std::filesystem::path& path, std::string_view contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), std::streamsize(contents.size()));
    // Catches a failed open as well as a short write.
    if (!out)
        std::abort();
}

namespace {
// Lines accumulate here until endRun clears them.
std::ostringstream& memoryLog() {
    static std::ostringstream log;
    return log;
}
} // namespace

std::unique_ptr<device::Device>
launchApp(const std::filesystem::path& bundle,
          const std::function<void(const std::filesystem::path& dataFolder)>& prepare,
          device::Options options) {
    // Runs once per process; the environment it sets is inherited by every later launch.
    static bool ready = [] {
        registerAppClasses();
        // http and https loads (head images) go to a proxy that is not there, so they fail at once
        // instead of reaching whatever host an input names.
        for (auto name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            ::setenv(name, "http://127.0.0.1:9", 1);
        ::unsetenv("no_proxy");
        ::unsetenv("NO_PROXY");
        return true;
    }();
    (void)ready;
    // Any bundle or data folder the caller put in `options` is replaced; only the other options
    // pass through.
    options.bundle = bundle;
    options.data = emptyDataFolder();
    // Runs after the folder is emptied and before the device exists, so the launch finds what
    // `prepare` wrote.
    if (prepare)
        prepare(options.data);
    foundation::DeviceLog::shared().setOutput(&memoryLog());
    auto device = std::make_unique<device::Device>(options);
    try {
        device->launch("AppDelegate");
    } catch (const foundation::BundleError&) {
        endRun(device);
    }
    return device;
}

void endRun(std::unique_ptr<device::Device>& device) {
    device.reset(); // the device's end resets the platform
    // Drains the notices so the next input starts with none.
    device::Device::takeNotices();
    // Empties the stream's buffer without replacing the stream the log writes to.
    memoryLog().str({});
}

void launchWithBundleFile(const std::string& name, std::string_view contents) {
    writeFile(bundleCopy() / name, contents);
    if (auto device = launchApp(bundleCopy())) {
        device->runUntilIdle(600);
        endRun(device);
    }
}

} // namespace fuzz
