/*
 * Fills the shared analytics client past its record limit and checks that it keeps only the newest
 * records while still counting every event.
 */
#include "support/PlatformFixture.h"

#include <kits/AnalyticsClient.h>

#include <foundation/DeviceLog.h>
#include <foundation/Limits.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using AnalyticsClientTest = testing_support::PlatformFixture;

TEST_F(AnalyticsClientTest, OnlyTheMostRecentRecordsAreKept) {
    auto& client = kits::AnalyticsClient::shared();
    const auto kept = foundation::limits::kMaxAnalyticsRecords;
    for (std::size_t i = 0; i < kept + 5; ++i) {
        client.event("e" + std::to_string(i));
        foundation::DeviceLog::shared().clear(); // the test's in-memory log would grow instead
    }
    EXPECT_EQ(client.records().size(), kept);
    // With five events beyond the limit, e0 to e4 are dropped, so the oldest record kept is e5 and
    // the newest is e(kept+4).
    EXPECT_EQ(client.records().front().name, "e5");
    EXPECT_EQ(client.records().back().name, "e" + std::to_string(kept + 4));
    EXPECT_EQ(client.recordCount(), kept + 5);
}

} // namespace
