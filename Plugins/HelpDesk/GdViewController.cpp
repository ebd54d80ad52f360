/*
 * Drives the ticket-list host screen by toggling _type on each appearance. The first appearance
 * shows the ticket list and sets 1; the next appearance resets it to 0 and closes through
 * clickLeftButton, which answers via onClose2 and then presents the page's controller.
 */
#include "GdViewController.h"

#include <kits/HelpDeskTicketList.h>
#include <ui/NavigationController.h>

void GdViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    _type = 0;
}

void GdViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (_type == 1) {
        _type = 0;
        clickLeftButton();
    } else {
        _type = 1;
        kits::HelpDeskTicketListViewController::showOn(navigationController());
    }
}

void GdViewController::clickLeftButton() {
    auto self = foundation::strong(this);
    _type = 0;
    if (auto delegate = _delegate.lock())
        delegate->onClose2(_m_command);
    if (auto page = _orientationDelegate.lock())
        presentViewController(page, true, [] {});
}
