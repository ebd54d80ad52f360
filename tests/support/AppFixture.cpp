/*
 * Supplies fixtures that boot the sample app. Each fixture gets a temporary data folder, app
 * classes are registered once per process, and a device is launched with AppDelegate on the sample
 * bundle. Helpers run JSON script lines and read the in-memory device log. SetUp resets the
 * platform before booting, and TearDown destroys the device before the platform is reset again.
 */
#include "AppFixture.h"

#include <shell/AppClasses.h>

#include <foundation/PlatformReset.h>
#include <shell/AppDelegate.h>
#include <ui/Application.h>

#include <random>

namespace testing_support {

TemporaryFolder::TemporaryFolder() {
    std::random_device random;
    // The random suffix keeps the folders of separate fixtures apart.
    m_path = std::filesystem::temp_directory_path() / ("vorsel-test-" + std::to_string(random()));
    std::filesystem::create_directories(m_path);
}

TemporaryFolder::~TemporaryFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path sampleBundle() {
    return VORSEL_SAMPLE_BUNDLE;
}

void AppFixture::SetUp() {
    // A function-local static is set up only once, so the app classes are registered once however
    // many tests run.
    static bool registered = [] {
        registerAppClasses();
        return true;
    }();
    (void)registered;
    PlatformFixture::SetUp();
    boot();
}

void AppFixture::TearDown() {
    // The device is destroyed before the platform it runs on is reset.
    m_device.reset();
    PlatformFixture::TearDown();
}

void AppFixture::boot(const std::function<void(device::Options&)>& adjust) {
    device::Options options;
    options.bundle = sampleBundle();
    options.data = m_data.path();
    if (adjust)
        adjust(options);
    foundation::DeviceLog::shared().setOutput(nullptr);
    m_device = std::make_unique<device::Device>(options);
    m_device->launch("AppDelegate");
}

void AppFixture::run(const std::string& line) {
    // With exceptions off, bad JSON gives a discarded value that the assertion reports with the
    // line; an empty error string means the device took the line.
    auto json = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << line;
    auto error = m_device->runLine(json);
    ASSERT_EQ(error, "") << line;
}

std::string AppFixture::runExpectingError(const std::string& line) {
    // Unlike run, this parse throws on malformed JSON, and the device's error text goes back to
    // the test.
    return m_device->runLine(nlohmann::json::parse(line));
}

std::shared_ptr<AppDelegate> AppFixture::appDelegate() const {
    return std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared().delegate());
}

std::vector<foundation::DeviceLog::Line> AppFixture::events(const std::string& ev) const {
    return foundation::DeviceLog::shared().linesOf(ev);
}

const std::vector<foundation::DeviceLog::Line>& AppFixture::log() const {
    return foundation::DeviceLog::shared().lines();
}

void AppFixture::clearLog() {
    foundation::DeviceLog::shared().clear();
}

} // namespace testing_support
