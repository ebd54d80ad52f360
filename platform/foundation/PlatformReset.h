#pragma once

#include <functional>
#include <utility>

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

// The one way to keep an instance that resets with the platform. Declared as a function-local
// static, it makes its T on first use (from `args`, or by T's default constructor) and registers
// its reset at `step` right after, so every rule above holds for it: it is reset in the order of
// its first use within its step, and when first used during a reset it is fresh and not reset that
// time. The reset calls `reset` with the instance when one is given (a member function such as
// `&T::reset` will do) and otherwise assigns it a freshly made T. The instance is destroyed with
// the program's other statics; one that must outlive them is made with `new` and never deleted.
template <typename T> class KeptInstance {
public:
    explicit KeptInstance(ResetStep step) : KeptInstance(step, [](T& value) { value = T(); }) {}

    template <typename Reset, typename... Args>
    KeptInstance(ResetStep step, Reset reset, Args&&... args) : m_value(std::forward<Args>(args)...) {
        registerReset(step, [this, reset = std::move(reset)] { std::invoke(reset, m_value); });
    }

    KeptInstance(const KeptInstance&) = delete;
    KeptInstance& operator=(const KeptInstance&) = delete;

    T& operator*() { return m_value; }
    T* operator->() { return &m_value; }

private:
    T m_value;
};

} // namespace foundation
