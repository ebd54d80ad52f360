// Script lines that play the user's taps.

#include "Device.h"
#include "Screens.h"
#include "ScriptLine.h"

#include <ui/AlertView.h>
#include <ui/Application.h>
#include <ui/BarButtonItem.h>
#include <ui/NavigationBar.h>
#include <ui/NavigationController.h>
#include <ui/NavigationItem.h>
#include <ui/View.h>

#include <fmt/format.h>

#include <climits>
#include <functional>

namespace device {

namespace {

void collectBarButtons(const ui::NavigationItem& item, std::vector<std::shared_ptr<ui::BarButtonItem>>& out) {
    if (auto left = item.leftBarButtonItem())
        out.push_back(left);
    if (auto right = item.rightBarButtonItem())
        out.push_back(right);
}

void collectFromViews(const std::shared_ptr<ui::View>& view,
                      std::vector<std::shared_ptr<ui::BarButtonItem>>& out) {
    if (auto bar = std::dynamic_pointer_cast<ui::NavigationBar>(view); bar && !bar->isHidden())
        if (auto top = bar->topItem())
            collectBarButtons(*top, out);
    for (auto& child : view->subviews())
        collectFromViews(child, out);
}

// The bar buttons the user can reach on the topmost screen.
std::vector<std::shared_ptr<ui::BarButtonItem>> visibleBarButtons() {
    std::vector<std::shared_ptr<ui::BarButtonItem>> out;
    auto chain = presentationChain();
    if (chain.empty())
        return out;
    if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(chain.back())) {
        if (auto top = nav->topViewController())
            collectBarButtons(*top->navigationItem(), out);
    }
    collectFromViews(chain.back()->view(), out);
    return out;
}

std::string tapAlert(const nlohmann::json& value) {
    auto index = wholeNumber(value, 0, INT_MAX);
    if (!index)
        return fmt::format("tap: \"alert\" takes a whole number from 0 to {}, not {}", INT_MAX,
                           quoted(value));
    auto& alerts = ui::Application::shared().alerts();
    if (alerts.empty())
        return "no alert is showing";
    auto frontmost = alerts.back();
    if (!frontmost->tapButton(int(*index)))
        return fmt::format("the alert has no button {}", *index);
    return {};
}

std::string tapBarButton(const nlohmann::json& title) {
    if (!title.is_string())
        return "tap bar-button takes a title";
    for (auto& button : visibleBarButtons()) {
        if (button->title() == title.get<std::string>()) {
            button->tap();
            return {};
        }
    }
    return fmt::format("no bar button \"{}\" on the topmost screen", title.get<std::string>());
}

std::string tapBack() {
    auto chain = presentationChain();
    if (!chain.empty())
        if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(chain.back());
            nav && nav->viewControllers().size() > 1) {
            nav->popViewControllerAnimated(true);
            return {};
        }
    return "no back button on the topmost navigation bar";
}

std::string tap(const nlohmann::json& v) {
    if (v == "back")
        return tapBack();
    if (v.is_object() && v.size() == 1) {
        if (v.contains("alert"))
            return tapAlert(v["alert"]);
        if (v.contains("bar-button"))
            return tapBarButton(v["bar-button"]);
    }
    return "tap takes {\"alert\":N}, {\"bar-button\":TITLE} or \"back\"";
}

} // namespace

void addTapCommands(CommandTable& table) {
    table["tap"] = tap;
}

} // namespace device
