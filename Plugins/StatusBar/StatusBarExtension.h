#pragma once

#include <cstdint>
#include <optional>

namespace container {
class WebViewController;
}

// The `StatusBar` extension of the web view controller: two values attached to the controller, and
// its answers to the platform's status-bar questions taken from them. Used under view-controller-
// based status-bar appearance, where the platform asks the controller rather than being told.

// Gives the web view controller class its answers: `prefersStatusBarHidden` is `sb_hideStatusBar`
// (NO until set), `preferredStatusBarStyle` is `sb_statusBarStyle` (0 until set). Once per process.
void installStatusBarExtension();

std::optional<bool> sb_hideStatusBar(const container::WebViewController& controller);
void setSb_hideStatusBar(container::WebViewController& controller, bool hidden);
std::optional<std::int32_t> sb_statusBarStyle(const container::WebViewController& controller);
void setSb_statusBarStyle(container::WebViewController& controller, std::int32_t style);
