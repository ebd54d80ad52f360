#include "Transition.h"

#include <foundation/MainQueue.h>

namespace ui {

void runTransition(bool animated, std::function<void()> finish) {
    if (animated)
        foundation::MainQueue::shared().afterSeconds(kTransitionSeconds, std::move(finish));
    else
        finish();
}

} // namespace ui
