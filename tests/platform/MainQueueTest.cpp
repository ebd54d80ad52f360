/*
 * Tests for the shared main queue, driven by a clock the test moves by hand. Items run in order of
 * due time, and items due at the same time run in the order they were queued. That order also
 * holds for an item queued while another item is running. Each test reaches the queue through
 * PlatformFixture and MainQueue::shared(). The last test checks that the clock stops at the
 * largest Nanoseconds value instead of wrapping.
 */
#include "support/PlatformFixture.h"

#include <foundation/MainQueue.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

using foundation::MainQueue;

namespace {

using MainQueueTest = testing_support::PlatformFixture;

TEST_F(MainQueueTest, RunsByDueTimeThenByQueueOrder) {
    auto& queue = MainQueue::shared();
    std::vector<std::string> order;
    queue.afterSeconds(1, [&] { order.push_back("b@1"); });
    queue.async([&] {
        order.push_back("a@0");
        queue.async([&] { order.push_back("c@0, queued while running"); });
    });
    queue.afterSeconds(1, [&] { order.push_back("d@1"); });
    queue.afterSeconds(5, [&] { order.push_back("e@5"); });

    // Only time-0 work runs here: a runs first, then c, which a queued and which is already due; b
    // and d wait for 1 s.
    queue.runDue();
    EXPECT_EQ(order, (std::vector<std::string>{"a@0", "c@0, queued while running"}));
    queue.advance(MainQueue::kSecond);
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(order[2], "b@1");
    EXPECT_EQ(order[3], "d@1");
    EXPECT_DOUBLE_EQ(queue.nowSeconds(), 1);
    EXPECT_FALSE(queue.runUntilIdle(2 * MainQueue::kSecond)) << "the item at 5 s lies past the limit";
    // With a limit of 10 s, the item at 5 s is reached, so the queue empties and the call returns
    // true.
    EXPECT_TRUE(queue.runUntilIdle(10 * MainQueue::kSecond));
    EXPECT_EQ(order.back(), "e@5");
}

TEST_F(MainQueueTest, KeepsManyItemsInTimeOrderAndQueueOrderWithinATime) {
    auto& queue = MainQueue::shared();
    struct Ran {
        int due;
        int queued;
        bool operator==(const Ran&) const = default;
    };
    std::vector<Ran> ran, expected;
    // Due times out of order, most of them shared by several items.
    for (int i = 0; i < 200; ++i) {
        // Here (i * 37) % 11 gives 0, 4, 8, 1, … for i = 0, 1, 2, 3, so all eleven due times from
        // 0 to 10 s come out interleaved, with about 18 items at each.
        int due = (i * 37) % 11;
        queue.after(due * MainQueue::kSecond, [&ran, due, i] { ran.push_back({due, i}); });
        expected.push_back({due, i});
    }
    // Sorting on due alone, stably, keeps the queue order i within each due time, which is the
    // order the queue must reproduce.
    std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.due < b.due; });
    queue.advance(5 * MainQueue::kSecond);
    queue.async([&ran] { ran.push_back({5, 1000}); }); // now due, behind those already due at 5 s
    EXPECT_TRUE(queue.runUntilIdle(10 * MainQueue::kSecond));
    // The late item belongs right after the last item due at 5 s, so it goes before the first
    // entry due later.
    auto firstAfter5 = std::find_if(expected.begin(), expected.end(), [](auto& r) { return r.due > 5; });
    expected.insert(firstAfter5, Ran{5, 1000});
    EXPECT_EQ(ran, expected);
}

TEST_F(MainQueueTest, TheClockStopsAtItsEndInsteadOfWrapping) {
    auto& queue = MainQueue::shared();
    const auto end = std::numeric_limits<MainQueue::Nanoseconds>::max();
    bool farAway = false, never = false;
    // 1e300 s cannot be held in Nanoseconds, so it must be taken as the end of time and not as no
    // delay.
    queue.afterSeconds(1e300, [&] { farAway = true; });
    queue.after(end, [&] { never = true; });
    queue.runDue();
    EXPECT_FALSE(farAway) << "a huge delay is not taken as none";
    // This advance is 5·10^18 ns, which still fits, so the far item must stay pending.
    queue.advance(5'000'000'000 * MainQueue::kSecond);
    EXPECT_FALSE(farAway);
    queue.advance(5'000'000'000 * MainQueue::kSecond); // past the end: 10^19 ns do not fit
    EXPECT_EQ(queue.now(), end);
    EXPECT_TRUE(farAway);
    EXPECT_TRUE(never) << "what falls due at the end of time runs once time got there";
    // Advancing by the full range from the end must stay pinned at end.
    queue.advance(end);
    EXPECT_EQ(queue.now(), end);
    EXPECT_TRUE(queue.runUntilIdle(end));
}

} // namespace
