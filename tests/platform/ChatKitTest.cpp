#include <kits/ChatKit.h>
#include <kits/ChatViewController.h>
#include <kits/ConversationManager.h>
#include <ui/Image.h>
#include <ui/NavigationItem.h>

#include <foundation/DeviceLog.h>

#include <gtest/gtest.h>

namespace {

class CountingDelegate : public kits::ConversationDelegate {
public:
    void totalUnreadCountDidChange(long count) override { counts.push_back(count); }
    std::vector<long> counts;
};

class ChatKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        kits::ChatKit::shared().reset();
        foundation::DeviceLog::shared().setOutput(nullptr);
        foundation::DeviceLog::shared().clear();
    }
    void TearDown() override {
        kits::ChatKit::shared().reset();
        foundation::DeviceLog::shared().clear();
    }
    static nlohmann::ordered_json kitArgs(std::size_t index) {
        return foundation::DeviceLog::shared().linesOf("kit").at(index)["args"];
    }
};

} // namespace

TEST_F(ChatKitTest, TheDelegateIsHeldWeaklyAndEachSettingReplacesTheLast) {
    auto& manager = kits::ChatKit::shared().conversationManager();
    EXPECT_EQ(&manager, &kits::ChatKit::shared().conversationManager());
    auto first = std::make_shared<CountingDelegate>();
    auto second = std::make_shared<CountingDelegate>();
    manager.setDelegate(first);
    manager.setTotalUnreadCount(2);
    manager.setDelegate(second);
    manager.setTotalUnreadCount(2);
    manager.setTotalUnreadCount(-4);
    EXPECT_EQ(first->counts, std::vector<long>({2}));
    EXPECT_EQ(second->counts, std::vector<long>({0}));
    second.reset();
    EXPECT_EQ(manager.delegate(), nullptr);
    manager.setTotalUnreadCount(1); // nobody to tell
    EXPECT_EQ(manager.totalUnreadCount(), 1);
}

TEST_F(ChatKitTest, AScreenShowsTheHeadImagesOfWhenItWasMade) {
    auto& kit = kits::ChatKit::shared();
    auto face = std::make_shared<ui::Image>(8, 6, 1, "");
    kit.appearance().setCustomerHeadImage(face);
    auto screen = kit.newChatViewController();
    kit.appearance().setCustomerHeadImage(nullptr);
    kit.appearance().setServiceHeadImage(face);
    EXPECT_EQ(screen->customerHeadImage(), face);
    EXPECT_EQ(screen->serviceHeadImage(), nullptr);
    EXPECT_EQ(kit.newChatViewController()->serviceHeadImage(), face);
    EXPECT_EQ(kitArgs(0), nlohmann::ordered_json({{"image", {8, 6}}}));
    EXPECT_EQ(kitArgs(1), nlohmann::ordered_json({{"image", nullptr}}));
}

TEST_F(ChatKitTest, WhatTheAppLeftOutIsReportedAsNull) {
    auto& kit = kits::ChatKit::shared();
    kit.setUserInfo(std::make_shared<kits::ChatUserInfo>());
    auto screen = kit.newChatViewController();
    screen->viewWillAppear(false);
    screen->viewWillAppear(false); // the conversation starts once
    auto lines = foundation::DeviceLog::shared().linesOf("kit");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["args"].dump(), R"({"userId":null,"data":null})");
    EXPECT_EQ(lines[1]["op"], "chat-screen");
    EXPECT_EQ(lines[1]["args"].dump(), R"({"title":null,"card":null})");
}

TEST_F(ChatKitTest, TheNavigationItemFollowsTheScreensTitle) {
    auto screen = kits::ChatKit::shared().newChatViewController();
    auto item = screen->navigationItem();
    screen->setTitle("Vorsel");
    EXPECT_EQ(item->title(), "Vorsel");
}
