#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {
class View;
class ScrollView;
} // namespace ui

namespace device {

// Whether a finger at the centre of `view` reaches it (or something inside it) through the key
// window's hit test; empty when it does, otherwise why not, in words for the script's author.
std::string whyUntouchable(const ui::View& view);

// Every view of class T in the key window, front to back.
template <typename T> std::vector<std::shared_ptr<T>> viewsOnScreen();
std::vector<std::shared_ptr<ui::View>> allViewsOnScreen();

// Whether the view and everything it lies in are shown (neither hidden nor transparent) in a
// window.
bool isVisible(const ui::View& view);

template <typename T> std::vector<std::shared_ptr<T>> viewsOnScreen() {
    std::vector<std::shared_ptr<T>> out;
    for (auto& view : allViewsOnScreen())
        if (auto typed = std::dynamic_pointer_cast<T>(view))
            out.push_back(std::move(typed));
    return out;
}

} // namespace device
