#include <foundation/PlatformReset.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(PlatformResetTest, StepsRunFromTheScreensDownAndInRegistrationOrderWithin) {
    static std::vector<std::string> order;
    static bool registered = false;
    if (!registered) {
        registered = true;
        foundation::registerReset(foundation::ResetStep::Clock, [] { order.push_back("clock"); });
        foundation::registerReset(foundation::ResetStep::Screens, [] { order.push_back("screens 1"); });
        foundation::registerReset(foundation::ResetStep::Presentations,
                                  [] { order.push_back("presentations"); });
        foundation::registerReset(foundation::ResetStep::Screens, [] {
            order.push_back("screens 2");
            // A keeper first used during a reset is fresh: it is not reset this time.
            static bool lateRegistered = false;
            if (!std::exchange(lateRegistered, true))
                foundation::registerReset(foundation::ResetStep::Log, [] { order.push_back("late"); });
        });
    }
    order.clear();
    foundation::resetPlatform();
    EXPECT_EQ(order, (std::vector<std::string>{"presentations", "screens 1", "screens 2", "clock"}));
}

} // namespace
