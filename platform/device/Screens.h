#pragma once

#include <memory>
#include <vector>

namespace ui {
class ViewController;
}

namespace device {

// The key window's root and the controllers presented over it, bottom first.
std::vector<std::shared_ptr<ui::ViewController>> presentationChain();
// The screen the user sees on top: the last of the chain, or the top of it when it is a
// navigation controller.
std::shared_ptr<ui::ViewController> topmostScreen();

} // namespace device
