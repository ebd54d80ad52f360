/*
 * Tests for the default notification center. One test checks that an observer removed by an
 * earlier observer during the same post is not called. The other checks that an observer whose
 * owner has been destroyed stops receiving posts.
 */
#include "support/PlatformFixture.h"

#include <foundation/NotificationCenter.h>
#include <foundation/Object.h>

#include <gtest/gtest.h>

#include <memory>

using foundation::Notification;
using foundation::NotificationCenter;

namespace {

using NotificationCenterTest = testing_support::PlatformFixture;

class Owner : public foundation::Object {};

TEST_F(NotificationCenterTest, ObserversRemovedDuringAPostAreNotTold) {
    auto& center = NotificationCenter::defaultCenter();
    auto first = std::make_shared<Owner>();
    auto second = std::make_shared<Owner>();
    int secondCalls = 0;
    // The second observer is added after the first, and the first removes it. The expected count
    // of 0 relies on observers being told in the order they were added.
    center.addObserver(first, "n", [&](const Notification&) { center.removeObserver(second.get()); });
    center.addObserver(second, "n", [&](const Notification&) { ++secondCalls; });
    center.post("n");
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(NotificationCenterTest, ObserversAreHeldWeakly) {
    auto& center = NotificationCenter::defaultCenter();
    int calls = 0;
    {
        auto owner = std::make_shared<Owner>();
        center.addObserver(owner, "n", [&](const Notification& note) { calls += note.object.get<int>(); });
        center.post("n", 1);
    }
    center.post("n", 10);
    // The owner was destroyed at the end of its scope, so the post of 10 reaches nobody and calls
    // stays 1, not 11.
    EXPECT_EQ(calls, 1);
}

} // namespace
