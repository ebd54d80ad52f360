/*
 * Checks the platform reset. Steps registered at a ResetStep run by step, with Presentations
 * before Screens before Clock, and in registration order within a step. A KeptInstance registers
 * its reset at its first use, and a reset puts the same instance back rather than replacing it.
 * Registrations outlast each resetPlatform call, so the tests keep their records in statics and
 * guard against registering twice.
 */
#include <foundation/PlatformReset.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(PlatformResetTest, StepsRunFromTheScreensDownAndInRegistrationOrderWithin) {
    // These are static because the registered lambdas run again on every later reset, including
    // resets made by other tests. The flag keeps the four steps from being registered a second
    // time if this test runs twice in one process.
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
            // std::exchange returns the old flag and sets it, so the late step is registered on
            // the first reset only.
            if (!std::exchange(lateRegistered, true))
                foundation::registerReset(foundation::ResetStep::Log, [] { order.push_back("late"); });
        });
    }
    order.clear();
    foundation::resetPlatform();
    // Clock was registered first yet runs last, and Presentations runs before Screens though it
    // was registered after them: the step decides the order, and late is absent.
    EXPECT_EQ(order, (std::vector<std::string>{"presentations", "screens 1", "screens 2", "clock"}));
}

using foundation::KeptInstance;
using foundation::ResetStep;
using Texts = std::vector<std::string>;

TEST(PlatformResetTest, AKeptInstanceIsMadeFreshUnlessGivenItsOwnReset) {
    struct Tally {
        int resets = 0;
        int uses = 0;
        void reset() { ++resets; }
    };
    static KeptInstance<Texts> fresh(ResetStep::Kits);
    static KeptInstance<Tally> tally(ResetStep::Kits, &Tally::reset);
    static KeptInstance<std::string> made(
        ResetStep::Kits, [](std::string& text) { text = "made"; }, "made");
    EXPECT_EQ(*made, "made");
    fresh->push_back("used");
    ++tally->uses;
    *made = "changed";
    const Texts* before = &*fresh;

    foundation::resetPlatform();
    EXPECT_TRUE(fresh->empty());
    EXPECT_EQ(&*fresh, before); // the same instance, put back, so references handed out stay good
    EXPECT_EQ(tally->resets, 1);
    EXPECT_EQ(tally->uses, 1); // its own reset decides what goes back
    EXPECT_EQ(*made, "made");
}

Texts& resetOrder() {
    static Texts order;
    return order;
}

int& keptA() {
    static KeptInstance<int> a(ResetStep::Container, [](int&) { resetOrder().push_back("a"); });
    return *a;
}

Texts& lateUses() {
    static KeptInstance<Texts> late(ResetStep::Log, [](Texts& uses) { uses.push_back("reset"); });
    return *late;
}

int& keptB() {
    static KeptInstance<int> b(ResetStep::Container, [](int&) {
        resetOrder().push_back("b");
        lateUses().push_back("used"); // its first use comes during a reset
    });
    return *b;
}

TEST(PlatformResetTest, AKeptInstanceRegistersItsResetAtFirstUse) {
    keptB();
    keptA();
    resetOrder().clear();
    foundation::resetPlatform();
    // keptB was first used before keptA, so b's reset was registered first and runs first within
    // the Container step.
    EXPECT_EQ(resetOrder(), (Texts{"b", "a"}));
    EXPECT_EQ(lateUses(), (Texts{"used"})); // fresh this time
    foundation::resetPlatform();
    // The second reset runs b again, which adds used, and then late's own reset, which adds reset:
    // the Container step runs before Log.
    EXPECT_EQ(lateUses(), (Texts{"used", "used", "reset"}));
}

} // namespace
