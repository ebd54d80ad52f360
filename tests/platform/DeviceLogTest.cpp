#include "support/PlatformFixture.h"

#include <foundation/DeviceLog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using DeviceLogTest = testing_support::PlatformFixture;

TEST_F(DeviceLogTest, LeavesFlushingToTheDevice) {
    struct CountingBuffer : std::stringbuf {
        int syncs = 0;
        int sync() override {
            ++syncs;
            return std::stringbuf::sync();
        }
    } buffer;
    std::ostream out(&buffer);
    foundation::DeviceLog::shared().setOutput(&out);
    for (int i = 0; i < 3; ++i)
        foundation::systemLog("line");
    foundation::DeviceLog::shared().setOutput(nullptr);
    EXPECT_EQ(buffer.syncs, 0);
    auto text = buffer.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

} // namespace
