#pragma once

#include <functional>

namespace foundation {

// The steps of a platform reset, from the screens down to the clock.
enum class ResetStep {
    Presentations, // screens that present one another let go of each other first
    Screens,       // the application, its windows, the screen, animations, images
    Container,
    Kits,
    Caches,  // URL cache, cookies
    Storage, // the bundle, the user defaults, the data folder
    Notifications,
    Clock, // the main queue and what waits on it
    Log,
};

// Everything the platform keeps for the life of the process puts itself back to its state before
// launch through `resetPlatform`, so that the device (at each launch and at its end) and the tests
// (between cases) start from the same place. Each keeper registers its own reset the first time it
// is used; what was never used has nothing to reset. The resets run step by step in the order of
// ResetStep, and within a step in the order they were registered. A reset may let go of objects
// whose destructors still call into the platform: every keeper of a later step is whole then.
// A keeper first used during a reset is fresh and is not reset that time.
void registerReset(ResetStep step, std::function<void()> reset);
void resetPlatform();

} // namespace foundation
