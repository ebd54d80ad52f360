/*
 * Tests buttons and scroll views through their public calls. A button must fire its target only on
 * a touch-up inside that follows a touch-down, must hold that target weakly, and must fall back to
 * its normal-state title and colour. A scroll view must ask its delegate before a status-bar tap
 * scrolls it to the top, and must keep paging within its content. Each test builds fresh objects,
 * except the paging test, which reuses one scroll view across its cases.
 */
#include <ui/Button.h>
#include <ui/ScrollView.h>

#include <gtest/gtest.h>

namespace {

// Counts how often its action ran, so each case can compare that count with the presses it
// expects.
class Target : public foundation::Object {
public:
    void pressed() { ++presses; }
    int presses{0};
};

TEST(ControlTest, AButtonSendsItsActionOnTouchUpInsideOnly) {
    struct Case {
        const char* name;
        bool inside;
        bool downFirst;
        int presses;
    } cases[] = {
        {"down, up inside", true, true, 1},
        {"down, up outside", false, true, 0},
        {"up without down", true, false, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = ui::Button::create({0, 0, 150, 40});
        auto target = std::make_shared<Target>();
        // The action is registered for touch-up-inside only; the "up without down" case shows that
        // a lone touchUp(true) does not fire it.
        button->addTarget(target, &Target::pressed, ui::ControlEventTouchUpInside);
        if (c.downFirst)
            button->touchDown();
        button->touchUp(c.inside);
        EXPECT_EQ(target->presses, c.presses);
    }
}

TEST(ControlTest, ATargetIsHeldWeakly) {
    auto button = ui::Button::create();
    auto target = std::make_shared<Target>();
    button->addTarget(target, &Target::pressed, ui::ControlEventTouchUpInside);
    std::weak_ptr<Target> weak = target;
    // Dropping the only strong reference must expire the target, which shows the button kept no
    // owning reference; the touch that follows must find nothing to call and must not throw.
    target.reset();
    EXPECT_TRUE(weak.expired());
    button->touchDown();
    EXPECT_NO_THROW(button->touchUp(true));
}

TEST(ControlTest, TitlesAndColoursFallBackToTheNormalState) {
    auto button = ui::Button::create();
    button->setTitle("立即体验", ui::ControlStateNormal);
    button->setTitleColor(ui::Color::black(), ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(20));
    // No highlighted title was set, so the lookup falls back to the normal-state title.
    EXPECT_EQ(button->titleForState(ui::ControlStateHighlighted), "立即体验");
    auto dump = button->dump();
    EXPECT_EQ(dump["title"], "立即体验");
    // Colour is dumped as lowercase hex with alpha last, so black at full alpha reads #000000ff.
    EXPECT_EQ(dump["titleColor"], "#000000ff");
    EXPECT_EQ(dump["font"].dump(), R"({"size":20,"bold":true})");
}

class AskedDelegate : public ui::ScrollViewDelegate {
public:
    explicit AskedDelegate(bool answer) : answer(answer) {}
    bool scrollViewShouldScrollToTop(ui::ScrollView&) override {
        ++asked;
        return answer;
    }
    bool answer;
    int asked{0};
};

TEST(ControlTest, AScrollViewAsksItsDelegateBeforeScrollingToTheTop) {
    // Both answers run against a view scrolled down by 100. True lets the offset reach 0 and false
    // leaves it at 100; the delegate is asked exactly once either way.
    for (bool answer : {true, false}) {
        auto scroll = ui::ScrollView::create({0, 0, 100, 100});
        scroll->setContentSize({100, 200});
        scroll->setContentOffset({0, 100});
        auto delegate = std::make_shared<AskedDelegate>(answer);
        scroll->setDelegate(delegate);
        scroll->statusBarTapped();
        EXPECT_EQ(delegate->asked, 1);
        EXPECT_EQ(scroll->contentOffset().y, answer ? 0 : 100);
    }
}

TEST(ControlTest, PagingStopsAtTheEdges) {
    auto scroll = ui::ScrollView::create({0, 0, 375, 667});
    scroll->setContentSize({1125, 667});
    scroll->setPagingEnabled(true);
    struct Case {
        int page, lands;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}, {7, 2}, {0, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.page);
        scroll->swipeToPage(c.page);
        EXPECT_EQ(scroll->currentPage(), c.lands);
        EXPECT_EQ(scroll->contentOffset().x, c.lands * 375.0);
    }
    // A NaN width still counts as one page, and a huge width met by a huge page request must not
    // throw.
    scroll->setContentSize({std::nan(""), 1e308});
    EXPECT_EQ(scroll->numberOfPages(), 1);
    scroll->setContentSize({1e300, 1});
    EXPECT_NO_THROW(scroll->swipeToPage(1'000'000));
}

} // namespace
