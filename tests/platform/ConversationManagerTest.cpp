/*
 * Tests the chat kit's shared conversation manager. It must be a single instance, must hold one
 * delegate weakly with each new setting replacing the last, and must report unread-count changes
 * only to the current delegate.
 */
#include "support/PlatformFixture.h"

#include <kits/ChatKit.h>
#include <kits/ConversationManager.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ConversationManagerTest = testing_support::PlatformFixture;

class CountingDelegate : public kits::ConversationDelegate {
public:
    void totalUnreadCountDidChange(long count) override { counts.push_back(count); }
    std::vector<long> counts;
};

TEST_F(ConversationManagerTest, TheDelegateIsHeldWeaklyAndEachSettingReplacesTheLast) {
    auto& manager = kits::ChatKit::shared().conversationManager();
    EXPECT_EQ(&manager, &kits::ChatKit::shared().conversationManager());
    auto first = std::make_shared<CountingDelegate>();
    auto second = std::make_shared<CountingDelegate>();
    manager.setDelegate(first);
    manager.setTotalUnreadCount(2);
    manager.setDelegate(second);
    // The count is already 2, so the new delegate hears nothing here; the -4 that follows is
    // reported to it as 0.
    manager.setTotalUnreadCount(2);
    manager.setTotalUnreadCount(-4);
    EXPECT_EQ(first->counts, std::vector<long>({2}));
    EXPECT_EQ(second->counts, std::vector<long>({0}));
    second.reset();
    // Releasing the last strong reference leaves the manager without a delegate, yet it still
    // stores new counts.
    EXPECT_EQ(manager.delegate(), nullptr);
    manager.setTotalUnreadCount(1); // nobody to tell
    EXPECT_EQ(manager.totalUnreadCount(), 1);
}

} // namespace
