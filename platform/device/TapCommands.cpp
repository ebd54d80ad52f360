// Script lines that play the user's touches: taps and swipes.

#include "Device.h"
#include "Screens.h"
#include "ScriptLine.h"
#include "Touches.h"

#include <ui/AlertView.h>
#include <ui/Application.h>
#include <ui/BarButtonItem.h>
#include <ui/Button.h>
#include <ui/NavigationBar.h>
#include <ui/NavigationController.h>
#include <ui/NavigationItem.h>
#include <ui/ScrollView.h>
#include <ui/View.h>
#include <ui/ViewController.h>

#include <fmt/format.h>

#include <climits>
#include <functional>

namespace device {

namespace {

// A bar button the user can see, with the view a finger must reach to press it.
struct BarButton {
    std::shared_ptr<ui::BarButtonItem> item;
    std::shared_ptr<ui::View> place;
};

// The left button is listed before the right one.
void collectBarButtons(const ui::NavigationItem& item, const std::shared_ptr<ui::View>& place,
                       std::vector<BarButton>& out) {
    if (auto left = item.leftBarButtonItem())
        out.push_back({left, place});
    if (auto right = item.rightBarButtonItem())
        out.push_back({right, place});
}

void collectFromViews(const std::shared_ptr<ui::View>& view, std::vector<BarButton>& out) {
    // Only a hidden bar's own items are skipped; its subviews are still walked.
    if (auto bar = std::dynamic_pointer_cast<ui::NavigationBar>(view); bar && !bar->isHidden())
        if (auto top = bar->topItem())
            collectBarButtons(*top, bar, out);
    for (auto& child : view->subviews())
        collectFromViews(child, out);
}

// The bar buttons the user can reach on the topmost screen.
std::vector<BarButton> visibleBarButtons() {
    std::vector<BarButton> out;
    // The topmost screen is the last in the chain; with no screen there is nothing to collect.
    auto chain = presentationChain();
    if (chain.empty())
        return out;
    if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(chain.back())) {
        if (auto top = nav->topViewController())
            collectBarButtons(*top->navigationItem(), nav->navigationBar(), out);
    }
    collectFromViews(chain.back()->view(), out);
    return out;
}

std::string tapAlert(const nlohmann::json& value) {
    // Limited to INT_MAX so the cast to int below cannot wrap.
    auto index = wholeNumber(value, 0, INT_MAX);
    if (!index)
        return fmt::format("tap: \"alert\" takes a whole number from 0 to {}, not {}", INT_MAX,
                           quoted(value));
    auto& alerts = ui::Application::shared().alerts();
    if (alerts.empty())
        return "no alert is showing";
    // Only the last alert in the list is tapped.
    auto frontmost = alerts.back();
    if (!frontmost->tapButton(int(*index)))
        return fmt::format("the alert has no button {}", *index);
    return {};
}

std::string tapBarButton(const nlohmann::json& title) {
    if (!title.is_string())
        return "tap bar-button takes a title";
    // Only the first button with the title is used. A button that cannot be touched gives a
    // notice, and the line still succeeds.
    for (auto& button : visibleBarButtons()) {
        if (button.item->title() != title.get<std::string>())
            continue;
        if (auto why = whyUntouchable(*button.place); !why.empty())
            Device::notice(
                fmt::format("the bar button \"{}\" cannot be touched: {}", button.item->title(), why));
        else
            button.item->tap();
        return {};
    }
    // Unlike tapButton, a missing bar button is an error that fails the line.
    return fmt::format("no bar button \"{}\" on the topmost screen", title.get<std::string>());
}

std::string tapButton(const nlohmann::json& title) {
    if (!title.is_string())
        return "tap button takes a title";
    const auto& wanted = title.get_ref<const std::string&>();
    for (auto& button : viewsOnScreen<ui::Button>()) {
        // The title compared is the button's current one.
        if (button->currentTitle() != wanted)
            continue;
        if (auto why = whyUntouchable(*button); !why.empty()) {
            Device::notice(fmt::format("the button \"{}\" cannot be touched: {}", wanted, why));
        } else {
            // A press and then a release, as a finger would give.
            button->touchDown();
            button->touchUp(true);
        }
        return {};
    }
    // A missing button is only a notice; the line still succeeds.
    Device::notice(fmt::format("no button \"{}\" on screen", wanted));
    return {};
}

std::string tapBack() {
    auto chain = presentationChain();
    if (!chain.empty())
        if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(chain.back());
            nav && nav->viewControllers().size() > 1) {
            // Whether the back button can be pressed is judged by the whole navigation bar.
            if (auto why = whyUntouchable(*nav->navigationBar()); !why.empty())
                Device::notice(fmt::format("the back button cannot be touched: {}", why));
            else
                nav->popViewControllerAnimated(true);
            return {};
        }
    return "no back button on the topmost navigation bar";
}

// The platform asks the one scroll view on screen that scrolls to the top; with none or several
// it asks nobody.
std::string tapStatusBar() {
    if (ui::Application::shared().isStatusBarHidden()) {
        Device::notice("the status bar is hidden");
        return {};
    }
    std::vector<std::shared_ptr<ui::ScrollView>> candidates;
    for (auto& scrollView : viewsOnScreen<ui::ScrollView>())
        if (scrollView->scrollsToTop() && isVisible(*scrollView))
            candidates.push_back(scrollView);
    // With none or several candidates the notice gives how many there were.
    if (candidates.size() == 1)
        candidates.front()->statusBarTapped();
    else
        Device::notice(fmt::format(
            "the status-bar tap reaches no scroll view ({} on screen scroll to the top)", candidates.size()));
    return {};
}

std::string tap(const nlohmann::json& v) {
    // Comparing with a text is false for any value that is not a string.
    if (v == "back")
        return tapBack();
    if (v == "status-bar")
        return tapStatusBar();
    // Only an object with exactly one key is a target; any other key falls through to the usage
    // message.
    if (v.is_object() && v.size() == 1) {
        if (v.contains("alert"))
            return tapAlert(v["alert"]);
        if (v.contains("bar-button"))
            return tapBarButton(v["bar-button"]);
        if (v.contains("button"))
            return tapButton(v["button"]);
    }
    return "tap takes {\"alert\":N}, {\"bar-button\":TITLE}, {\"button\":TITLE}, \"back\" or \"status-bar\"";
}

// A swipe goes to the frontmost paging scroll view a finger can reach.
std::string swipe(const nlohmann::json& v) {
    // Matches the limit named in the message below; it also fits in int for the cast.
    constexpr long long kMostPages = 1'000'000;
    auto page = wholeNumber(v, 0, kMostPages);
    if (!page)
        return "swipe takes a page number, a whole number from 0 to 1000000, not " + quoted(v);
    for (auto& scrollView : viewsOnScreen<ui::ScrollView>()) {
        // The first visible paging scroll view in the on-screen order is used; a hidden or
        // transparent one is passed over.
        if (!scrollView->isPagingEnabled() || !isVisible(*scrollView))
            continue;
        if (auto why = whyUntouchable(*scrollView); !why.empty())
            Device::notice(fmt::format("the paging scroll view cannot be touched: {}", why));
        else
            scrollView->swipeToPage(int(*page));
        return {};
    }
    Device::notice("no paging scroll view on screen");
    return {};
}

} // namespace

void addTapCommands(CommandTable& table) {
    // Commands are looked up by these names.
    table["tap"] = tap;
    table["swipe"] = swipe;
}

} // namespace device
