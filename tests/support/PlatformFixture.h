#pragma once

#include <foundation/DeviceLog.h>
#include <foundation/MainQueue.h>
#include <foundation/PlatformReset.h>

#include <gtest/gtest.h>

namespace testing_support {

// Every test starts and ends on a platform as it stands before launch, with the device log kept in
// memory for the test to read.
class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::resetPlatform();
        foundation::DeviceLog::shared().setOutput(nullptr);
    }
    void TearDown() override { foundation::resetPlatform(); }

    // Lets virtual time pass, running what falls due.
    static void advance(double seconds) {
        foundation::MainQueue::shared().advance(
            foundation::MainQueue::Nanoseconds(seconds * foundation::MainQueue::kSecond));
    }
};

} // namespace testing_support
