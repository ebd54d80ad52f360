/*
 * Checks that a chat screen captures the kit appearance's head images when it is created, so later
 * changes to the appearance reach only screens made afterward. It also checks that the setter
 * calls are logged as kit lines.
 */
#include "support/PlatformFixture.h"

#include <kits/ChatKit.h>
#include <kits/ChatViewController.h>
#include <ui/Image.h>

#include <foundation/DeviceLog.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ChatKitTest : public testing_support::PlatformFixture {
protected:
    // Returns the args of the index-th kit line in the device log; at() throws when there are
    // fewer lines.
    static nlohmann::ordered_json kitArgs(std::size_t index) {
        return foundation::DeviceLog::shared().linesOf("kit").at(index)["args"];
    }
};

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
    // An image is logged as its width and height, and nullptr as null.
    EXPECT_EQ(kitArgs(0), nlohmann::ordered_json({{"image", {8, 6}}}));
    EXPECT_EQ(kitArgs(1), nlohmann::ordered_json({{"image", nullptr}}));
}

} // namespace
