#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace ui {

class View;

// Options of an animation or transition, as the platform numbers them. The device plays every
// curve and effect the same way: only the duration matters.
enum AnimationOptions : unsigned {
    AnimationOptionNone = 0,
    AnimationOptionCurveEaseInOut = 0,
    AnimationOptionTransitionCrossDissolve = 5 << 20,
};

// Timed changes on the virtual clock, behind View::animateWithDuration and View::transitionWithView.
//
// An animation runs its block at once, so that what the block sets is in place when the call
// returns (a dump shows the values the code set, not a frame of the motion), and runs its
// completion on the main queue when its duration has passed, with finished true. The views whose
// frame, bounds, centre, transform, alpha or background the block sets, and the view a transition
// is made on, belong to the animation. A later animation that takes one of them, or the view's
// removal from its superview (or its end), ends the earlier animation: its completion runs on the
// main queue with finished false. Each completion runs once; the animation holds the block's
// completion (and what it captures) until then. A duration that is negative or not a number
// counts as 0.
class Animator {
public:
    using Block = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    static void run(const std::shared_ptr<View>& transitionView, double duration, unsigned options,
                    Block animations, Completion completion);

    // How views tell the animator what happens to them.
    static void viewChanged(const View& view);
    static void viewRemoved(const View& view); // the view and everything inside it
    static void viewWillGo(const View* view);

    static std::size_t runningCount();
    static void reset();
};

} // namespace ui
