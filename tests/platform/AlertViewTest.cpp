/*
 * Checks that a shown alert is kept alive by the application until one of its buttons is tapped,
 * and that it reports the tap to a delegate it holds only weakly.
 */
#include "support/PlatformFixture.h"

#include <ui/AlertView.h>

#include <foundation/Object.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using AlertViewTest = testing_support::PlatformFixture;

class TapCounter : public foundation::Object, public ui::AlertViewDelegate {
public:
    std::vector<int> taps;
    void alertViewClickedButtonAtIndex(ui::AlertView&, int index) override { taps.push_back(index); }
};

TEST_F(AlertViewTest, AlertsStayUntilTappedAndHoldTheirDelegateWeakly) {
    auto counter = std::make_shared<TapCounter>();
    // Only this weak handle outlives the block, so the alert can stay alive only through the
    // application's own hold on it.
    std::weak_ptr<ui::AlertView> weakAlert;
    {
        auto alert = std::make_shared<ui::AlertView>("T", std::nullopt, counter, "OK",
                                                     std::vector<std::string>{"More"});
        alert->show();
        weakAlert = alert;
    }
    ASSERT_FALSE(weakAlert.expired()) << "the application holds a showing alert";
    // With "OK" and "More" there are two buttons, so index 2 is refused and the alert stays; index
    // 1 goes to the delegate and closes the alert, releasing the application's hold.
    EXPECT_FALSE(weakAlert.lock()->tapButton(2));
    EXPECT_TRUE(weakAlert.lock()->tapButton(1));
    EXPECT_EQ(counter->taps, std::vector<int>{1});
    EXPECT_TRUE(weakAlert.expired());

    // An empty weak_ptr stands for an alert with no delegate at all.
    auto orphan = std::make_shared<ui::AlertView>("T", "m", std::weak_ptr<ui::AlertViewDelegate>(), "OK");
    orphan->show();
    EXPECT_TRUE(orphan->tapButton(0)) << "no delegate: the tap just closes it";
}

} // namespace
