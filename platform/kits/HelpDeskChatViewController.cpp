/*
 * Builds the help-desk chat layout and registers the screen with the shared chat manager. It turns
 * the no-agent event into an alert, whose button runs the app's action or closes the screen.
 */
#include "HelpDeskChatViewController.h"

#include <ui/View.h>

namespace kits {

namespace {
constexpr double kInputBarHeight = 50;
}

void HelpDeskChatViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    auto root = view();
    auto bounds = root->bounds();
    // The messages area takes all but the bottom 50 points. In 320 by 600 bounds it spans y 0 to
    // 550, and the input bar spans y 550 to 600; the bar's flexible top margin keeps it at the
    // bottom.
    auto messages = ui::View::create({0, 0, bounds.width(), bounds.height() - kInputBarHeight});
    messages->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    messages->setBackgroundColor(ui::Color::white());
    root->addSubview(messages);
    auto inputBar = ui::View::create({0, bounds.height() - kInputBarHeight, bounds.width(), kInputBarHeight});
    inputBar->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
    inputBar->setBackgroundColor(ui::Color{0.96, 0.96, 0.96, 1});
    root->addSubview(inputBar);
    // shared_from_this needs the screen to be owned by a shared_ptr; the manager holds it only
    // weakly.
    HelpDeskChatManager::shared().addDelegate(
        std::static_pointer_cast<HelpDeskChatViewController>(shared_from_this()));
}

void HelpDeskChatViewController::chatManagerFoundNoAgent() {
    if (!m_showsNoAgentAlert)
        return;
    auto self = std::static_pointer_cast<HelpDeskChatViewController>(shared_from_this());
    auto alert = std::make_shared<ui::AlertView>(kHelpDeskNoAgentTitle, kHelpDeskNoAgentMessage, self,
                                                 kHelpDeskNoAgentButton);
    alert->show();
}

void HelpDeskChatViewController::alertViewClickedButtonAtIndex(ui::AlertView&, int) {
    // Holds the screen alive while the action or the dismissal runs, either of which may drop the
    // last outside reference.
    auto self = foundation::strong(this);
    if (m_noAgentAlertAction) {
        auto action = m_noAgentAlertAction; // the action may replace itself
        action();
        return;
    }
    dismissViewControllerAnimated(true, nullptr);
}

} // namespace kits
