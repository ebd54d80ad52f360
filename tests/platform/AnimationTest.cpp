/*
 * Drives view animations with the fixture's clock. The animation block runs at once, while the
 * completion waits on the main queue until the duration has passed. A later animation of the same
 * view, or removing the view, ends the earlier one early with false, and each completion runs
 * once.
 */
#include "support/PlatformFixture.h"

#include <ui/Animation.h>
#include <ui/View.h>

#include <foundation/MainQueue.h>

#include <gtest/gtest.h>

namespace {

class AnimationTest : public testing_support::PlatformFixture {
protected:
    std::vector<std::string> finished;
    // The completion logs its name and the finished flag, e.g. "fade:true", so tests can check
    // both the order and the outcome.
    ui::View::Completion record(std::string name) {
        return [this, name](bool done) { finished.push_back(name + (done ? ":true" : ":false")); };
    }
};

TEST_F(AnimationTest, TheBlockRunsAtOnceAndTheCompletionWhenTheDurationHasPassed) {
    struct Case {
        double duration;
        double atSeconds;
    } cases[] = {{0, 0}, {0.3, 0.3}, {3, 3}, {-1, 0}, {std::nan(""), 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.duration);
        finished.clear();
        auto view = ui::View::create();
        ui::View::animateWithDuration(
            c.duration, 0, [&] { view->setAlpha(0); }, record("fade"));
        EXPECT_EQ(view->alpha(), 0) << "the block has run";
        EXPECT_TRUE(finished.empty()) << "the completion waits for the main queue";
        if (c.atSeconds > 0) {
            // The clock stops one millisecond short first to show the completion does not fire
            // early; for 0.3 s it goes to 0.299, then 0.3.
            advance(c.atSeconds - 0.001);
            EXPECT_TRUE(finished.empty());
        }
        advance(0.001);
        foundation::MainQueue::shared().runDue();
        EXPECT_EQ(finished, std::vector<std::string>{"fade:true"});
    }
}

TEST_F(AnimationTest, ALaterAnimationOfTheSameViewOrItsRemovalEndsTheEarlierOne) {
    auto parent = ui::View::create();
    auto view = ui::View::create(), other = ui::View::create();
    parent->addSubview(view);
    ui::View::transitionWithView(view, 3, 0, nullptr, record("first"));
    ui::View::animateWithDuration(
        1, 0, [&] { other->setAlpha(0.5); }, record("unrelated"));
    ui::View::animateWithDuration(
        1, 0,
        [&] {
            view->setFrame({1, 1, 1, 1});
        },
        record("second"));
    // The second animation of view ends the pending transition on it, so only "first" has
    // finished, with false; the other view's animation is not touched.
    foundation::MainQueue::shared().runDue();
    EXPECT_EQ(finished, std::vector<std::string>{"first:false"});

    ui::View::transitionWithView(view, 3, 0, nullptr, record("third"));
    view->removeFromSuperview();
    advance(1);
    // Removing view ends both of its remaining animations with false, and after one second the
    // unrelated one completes with true.
    EXPECT_EQ(finished,
              (std::vector<std::string>{"first:false", "second:false", "third:false", "unrelated:true"}));
    advance(5);
    EXPECT_EQ(finished.size(), 4u) << "each completion runs once";
}

TEST_F(AnimationTest, AnAnimationWithoutViewsRunsItsCourse) {
    ui::View::animateWithDuration(0.3, 0, nullptr, record("screen"));
    auto view = ui::View::create();
    ui::View::animateWithDuration(
        0.1, 0, [&] { view->setAlpha(0); }, record("view"));
    advance(0.3);
    // The view's animation ends at 0.1 s, before the one without views at 0.3 s, so the
    // completions run in order of their end times.
    EXPECT_EQ(finished, (std::vector<std::string>{"view:true", "screen:true"}));
}

} // namespace
