/*
 * Checks what the chat screen reports to the kit log when the app sets empty user info, and that
 * its navigation item follows its title.
 */
#include "support/PlatformFixture.h"

#include <kits/ChatKit.h>
#include <kits/ChatViewController.h>
#include <ui/NavigationItem.h>

#include <foundation/DeviceLog.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using ChatViewControllerTest = testing_support::PlatformFixture;

TEST_F(ChatViewControllerTest, WhatTheAppLeftOutIsReportedAsNull) {
    auto& kit = kits::ChatKit::shared();
    kit.setUserInfo(std::make_shared<kits::ChatUserInfo>());
    auto screen = kit.newChatViewController();
    // Appearing twice logs only two kit lines: the user info once, then the chat screen.
    screen->viewWillAppear(false);
    screen->viewWillAppear(false); // the conversation starts once
    auto lines = foundation::DeviceLog::shared().linesOf("kit");
    ASSERT_EQ(lines.size(), 2u);
    // Fields the app left unset appear as null rather than being left out.
    EXPECT_EQ(lines[0]["args"].dump(), R"({"userId":null,"data":null})");
    EXPECT_EQ(lines[1]["op"], "chat-screen");
    EXPECT_EQ(lines[1]["args"].dump(), R"({"title":null,"card":null})");
}

TEST_F(ChatViewControllerTest, TheNavigationItemFollowsTheScreensTitle) {
    auto screen = kits::ChatKit::shared().newChatViewController();
    // The item is fetched before setTitle, which shows that the same item is updated afterward.
    auto item = screen->navigationItem();
    screen->setTitle("Vorsel");
    EXPECT_EQ(item->title(), "Vorsel");
}

} // namespace
