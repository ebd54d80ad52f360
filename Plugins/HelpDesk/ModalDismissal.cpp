/*
 * Dismisses a presented controller through whichever API the class offers: its presenting
 * controller where that exists, otherwise the parent's modal dismissal.
 */
#include "ModalDismissal.h"

#include <ui/ViewController.h>

void dismissByPresenter(ui::ViewController& controller) {
    if (ui::ViewController::respondsToPresentingViewController()) {
        if (auto presenter = controller.presentingViewController())
            presenter->dismissViewControllerAnimated(true, nullptr);
    } else if (auto parent = controller.parentViewController()) {
        parent->dismissModalViewControllerAnimated(true);
    }
}
