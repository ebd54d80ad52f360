#include "Transition.h"

#include "View.h"

namespace ui {

void runTransition(bool animated, std::function<void()> finish) {
    if (!animated) {
        finish();
        return;
    }
    // A screen transition belongs to no view: nothing the screens do cuts it short.
    View::animateWithDuration(kTransitionSeconds, 0, nullptr,
                              [finish = std::move(finish)](bool) { finish(); });
}

} // namespace ui
