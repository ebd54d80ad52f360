#pragma once

#include "PlatformFixture.h"

#include <device/Device.h>

#include <foundation/DeviceLog.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class AppDelegate;

namespace testing_support {

// A fresh data folder, removed again at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Boots the sample app on a fresh platform with the device log kept in memory. Tests drive it with
// script lines and read the log lines it produced.
class AppFixture : public PlatformFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots (again) with these device options changed by `adjust`.
    void boot(const std::function<void(device::Options&)>& adjust = {});
    // Runs one script line given as JSON text; fails the test when the device refuses it.
    void run(const std::string& line);
    std::string runExpectingError(const std::string& line);

    std::shared_ptr<AppDelegate> appDelegate() const;
    std::vector<foundation::DeviceLog::Line> events(const std::string& ev) const;
    // The log lines since the last call of `clearLog`.
    const std::vector<foundation::DeviceLog::Line>& log() const;
    void clearLog();

    TemporaryFolder m_data;
    std::unique_ptr<device::Device> m_device;
};

// The sample bundle the build assembles.
std::filesystem::path sampleBundle();

} // namespace testing_support
