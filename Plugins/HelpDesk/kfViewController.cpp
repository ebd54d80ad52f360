/*
 * Builds the help-desk chat screen's own navigation bar and routes its buttons and the no-agent
 * alert into one close path. The back button closes through onClose2, and the feedback button and
 * the alert close through onClose. close answers the delegate with the held call before dismissing
 * through the presenter.
 */
#include "kfViewController.h"

#include "ModalDismissal.h"

#include <ui/BarButtonItem.h>
#include <ui/NavigationBar.h>
#include <ui/NavigationItem.h>
#include <ui/View.h>

#include <utility>

namespace {
constexpr const char* kTitle = "PELAGO";
constexpr const char* kBackTitle = "返回";
constexpr const char* kFeedbackTitle = "反馈";
constexpr double kBarHeight = 60;
const ui::Color kBarColor{242 / 255.0, 245 / 255.0, 249 / 255.0, 1.0};
} // namespace

void kfViewController::viewDidLoad() {
    kits::HelpDeskChatViewController::viewDidLoad();
    setTitle(kTitle);

    auto self = foundation::strong(this);
    // The bar spans the view's width at load and then follows it through the flexible-width mask.
    auto bar = ui::NavigationBar::create({0, 0, view()->frame().width(), kBarHeight});
    bar->setAutoresizingMask(ui::FlexibleWidth);
    bar->setBackgroundColor(kBarColor);
    view()->addSubview(bar);

    // The bar's own item, so the bar keeps this title whatever the screen's title becomes.
    auto item = ui::NavigationItem::create(kTitle);
    bar->pushNavigationItem(item, true);
    item->setLeftBarButtonItem(ui::BarButtonItem::create(kBackTitle, ui::BarButtonItem::Plain, self,
                                                         &kfViewController::clickLeftButton));
    item->setRightBarButtonItem(ui::BarButtonItem::create(kFeedbackTitle, ui::BarButtonItem::Plain, self,
                                                          &kfViewController::clickRightButton));

    std::weak_ptr<kfViewController> weak = self;
    // The action holds the screen weakly, so storing it does not keep the screen alive.
    setNoAgentAlertAction([weak] {
        if (auto screen = weak.lock())
            screen->clickRightButton();
    });
}

void kfViewController::clickLeftButton() {
    close(&ViewerDelegate::onClose2);
}

void kfViewController::clickRightButton() {
    close(&ViewerDelegate::onClose);
}

void kfViewController::close(void (ViewerDelegate::*tell)(const container::CallRecordPtr&)) {
    // exchange sets the flag and returns its old value, so only the first close passes; the flag
    // never clears.
    if (std::exchange(m_closing, true))
        return;
    auto self = foundation::strong(this);
    if (auto delegate = _delegate.lock())
        ((*delegate).*tell)(_m_command);
    setShowsNoAgentAlert(false);
    dismissByPresenter(*this);
}
