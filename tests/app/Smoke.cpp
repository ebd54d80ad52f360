/*
 * Checks that booting the sample app logs one root event and two load events.
 */
#include "support/AppFixture.h"

using testing_support::AppFixture;

class LaunchTest : public AppFixture {};

TEST_F(LaunchTest, BootsTheSampleApp) {
    EXPECT_EQ(events("root").size(), 1u);
    EXPECT_EQ(events("load").size(), 2u);
}
