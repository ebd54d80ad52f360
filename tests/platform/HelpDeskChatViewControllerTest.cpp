/*
 * Tests when a help-desk chat screen shows its no-agent alert. It appears only after the view has
 * loaded, only while the flag is on, and only while the screen is still among the manager's
 * delegates. Tapping the alert's first button runs the screen's action.
 */
#include "support/PlatformFixture.h"

#include <kits/HelpDeskChatManager.h>
#include <kits/HelpDeskChatViewController.h>
#include <ui/AlertView.h>
#include <ui/Application.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using HelpDeskChatViewControllerTest = testing_support::PlatformFixture;

class ChatScreen : public kits::HelpDeskChatViewController {};

TEST_F(HelpDeskChatViewControllerTest, TheNoAgentAlertFollowsTheFlagAndTheManagersDelegates) {
    auto screen = std::make_shared<ChatScreen>();
    EXPECT_TRUE(screen->showsNoAgentAlert());
    int actions = 0;
    screen->setNoAgentAlertAction([&actions] { ++actions; });
    auto& manager = kits::HelpDeskChatManager::shared();

    manager.noAgentOnline();
    // No view has loaded yet, so the screen is not among the manager's delegates and no alert
    // appears.
    EXPECT_TRUE(ui::Application::shared().alerts().empty()) << "not a delegate before its view loads";

    screen->view();
    manager.noAgentOnline();
    ASSERT_EQ(ui::Application::shared().alerts().size(), 1u);
    ui::Application::shared().alerts().back()->tapButton(0);
    EXPECT_EQ(actions, 1);

    // The earlier alert is gone after its tap, so the empty list that follows shows the flag
    // stopped a new alert.
    screen->setShowsNoAgentAlert(false);
    manager.noAgentOnline();
    EXPECT_TRUE(ui::Application::shared().alerts().empty());

    screen->setShowsNoAgentAlert(true);
    manager.removeAllDelegates();
    manager.noAgentOnline();
    EXPECT_TRUE(ui::Application::shared().alerts().empty());
}

} // namespace
