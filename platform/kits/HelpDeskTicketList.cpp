/*
 * Shows the ticket-list screen with a fixed title on a white view. When given a navigation
 * controller, it is pushed onto it with animation.
 */
#include "HelpDeskTicketList.h"

#include "KitLog.h"

#include <ui/NavigationController.h>
#include <ui/NavigationItem.h>
#include <ui/View.h>

namespace kits {

namespace {
constexpr const char* kTicketListTitle = "我的工单";
}

void HelpDeskTicketListViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle(kTicketListTitle);
    navigationItem()->setTitle(kTicketListTitle);
    view()->setBackgroundColor(ui::Color::white());
}

std::shared_ptr<HelpDeskTicketListViewController> HelpDeskTicketListViewController::showOn(
    const std::shared_ptr<ui::NavigationController>& navigationController) {
    // Logged before the list exists, so a call without a navigation controller is still recorded.
    logKit("help-desk", "ticket-list");
    auto list = std::make_shared<HelpDeskTicketListViewController>();
    if (navigationController)
        navigationController->pushViewController(list, true);
    return list;
}

} // namespace kits
