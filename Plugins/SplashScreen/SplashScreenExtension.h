#pragma once

namespace container {
class WebViewController;
}

// The web view controller class's SplashScreen extension: a per-controller switch that decides
// what `shouldAutorotate` answers, so that the splash screen can hold the interface still.

// The switch, attached to the controller; true while it has never been set.
bool enabledAutorotation(const container::WebViewController& controller);
void setEnabledAutorotation(container::WebViewController& controller, bool enabled);

// The controller's own autorotation answer, whatever the switch says.
bool shouldAutorotateDefaultValue(container::WebViewController& controller);

// Trades implementations with `shouldAutorotate` when the extension is installed: from then on
// `shouldAutorotate` answers the switch and this answers what `shouldAutorotate` used to.
bool splash_shouldAutorotate(container::WebViewController& controller);

// Makes the trade, once per process, before any controller is asked whether it autorotates.
void installSplashScreenExtension();
