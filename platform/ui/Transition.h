#pragma once

#include <functional>

namespace ui {

// How long animated presentations, dismissals, pushes and pops take on this device.
inline constexpr double kTransitionSeconds = 0.3;

// Runs `finish` at the end of a transition: after kTransitionSeconds on the main queue when
// animated, at once otherwise.
void runTransition(bool animated, std::function<void()> finish);

} // namespace ui
