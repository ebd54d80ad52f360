/*
 * Implements the controller's lazily loaded view, its title and navigation item, version-gated
 * answers to selectors, and modal presentation and dismissal. A presentation runs
 * presentViewController, then runTransition, then finishPresentation; a dismissal runs
 * dismissViewControllerAnimated, then runTransition, then finishDismissal. Both pairs share the
 * fields m_presented, m_presenting, m_beingPresented, m_beingDismissed and
 * m_dismissalAfterPresentation, and the presenter fills the file-wide presenters list.
 * endAllPresentations empties that list at the Presentations reset step.
 */
#include "ViewController.h"

#include "Application.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "Screen.h"
#include "Transition.h"
#include "View.h"
#include "Window.h"

#include <foundation/DeviceLog.h>

#include <fmt/format.h>

#include <foundation/PlatformReset.h>
#include <utility>

namespace ui {

// The view is loaded only once. An override of loadView may leave m_view null, and then a view the
// size of the screen is made. The owner is set before viewDidLoad runs, so the hook already sees
// an owned view. shared_from_this requires the controller to be held by a shared_ptr.
std::shared_ptr<View> ViewController::view() {
    if (!m_view) {
        loadView();
        if (!m_view)
            m_view = View::create(Screen::main().bounds());
        m_view->setOwner(std::static_pointer_cast<ViewController>(shared_from_this()), className());
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView() {
    m_view = View::create(Screen::main().bounds());
}

int ViewController::supportedInterfaceOrientations() {
    // All but upside down on a phone, all four on a pad.
    return Device::current().userInterfaceIdiom() == Device::Pad ? 30 : 26;
}

// The title reaches the navigation item only if that item already exists; otherwise
// navigationItem() builds it later from m_title.
void ViewController::setTitle(std::string title) {
    m_title = std::move(title);
    if (m_navigationItem)
        m_navigationItem->setTitle(m_title);
}

std::shared_ptr<NavigationItem> ViewController::navigationItem() {
    if (!m_navigationItem)
        m_navigationItem = NavigationItem::create(m_title);
    return m_navigationItem;
}

bool ViewController::respondsToPresentingViewController() {
    return Device::current().systemVersionAtLeast("5.0");
}

// Only these four selectors are answered here; any other selector gives false.
bool ViewController::respondsToSelector(std::string_view selector) const {
    if (selector == "presentingViewController")
        return respondsToPresentingViewController();
    if (selector == "setNeedsStatusBarAppearanceUpdate" || selector == "prefersStatusBarHidden" ||
        selector == "preferredStatusBarStyle")
        return Device::current().systemVersionAtLeast("7.0");
    return false;
}

void ViewController::setNeedsStatusBarAppearanceUpdate() {
    Application::shared().updateStatusBarAppearance();
}

int ViewController::interfaceOrientation() const {
    return Application::shared().statusBarOrientation();
}

// A real container parent wins. Failing that, a system below 5.0 reports the presenter as the
// parent, and 5.0 and later report null.
std::shared_ptr<ViewController> ViewController::parentViewController() const {
    if (auto parent = m_parent.lock())
        return parent;
    return respondsToPresentingViewController() ? nullptr : m_presenting.lock();
}

// Climbs parentViewController, so below 5.0 the walk also passes through presenters and a
// presented screen finds the navigation controller under it.
std::shared_ptr<NavigationController> ViewController::navigationController() const {
    for (auto parent = parentViewController(); parent; parent = parent->parentViewController())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(parent))
            return nav;
    return nullptr;
}

// The base class writes only the class name; stackField is ignored.
void ViewController::describe(nlohmann::ordered_json& line, const std::string& field,
                              const std::string&) const {
    line[field] = className();
}

// Follows m_parent up to the top. For example, a screen whose parent was set to a navigation
// controller gets that navigation controller, which then does the presenting.
std::shared_ptr<ViewController> ViewController::presentationContext() {
    auto context = foundation::strong(this);
    while (auto parent = context->m_parent.lock())
        context = parent;
    return context;
}

namespace {
void logTransition(const char* ev, const ViewController& by, const ViewController& vc, bool animated) {
    nlohmann::ordered_json line;
    by.describe(line, "by", "byStack");
    vc.describe(line, "vc", "stack");
    line["animated"] = animated;
    foundation::DeviceLog::shared().emit(ev, std::move(line));
}

// Every controller that has presented another, so that shutting down can end what still stands.
std::vector<std::weak_ptr<ViewController>>& presenters() {
    // The KeptInstance is tied to the Presentations reset step, whose callback ends every standing
    // presentation.
    static foundation::KeptInstance<std::vector<std::weak_ptr<ViewController>>> list(
        foundation::ResetStep::Presentations, [](auto&) { ViewController::endAllPresentations(); });
    return *list;
}
} // namespace

void ViewController::endAllPresentations() {
    // The list is swapped out first, so presentations started during the walk land in a fresh
    // list. Expired entries are skipped, and a presenter that appears twice finds m_presented
    // already empty on its second visit.
    auto list = std::exchange(presenters(), {});
    for (auto& weak : list) {
        if (auto presenter = weak.lock()) {
            if (presenter->m_presented)
                presenter->m_presented->m_presenting.reset();
            presenter->m_presented.reset();
            presenter->m_dismissalAfterPresentation.reset();
        }
    }
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           Completion completion) {
    // The context, not this controller, is the presenter, so every check and link below applies to
    // the outermost container.
    auto presenter = presentationContext();
    if (!controller)
        return;
    // Refuses a controller that already has a presenter, one still mid-presentation, or the caller
    // itself.
    if (controller->presentingViewController() || controller->m_beingPresented || controller.get() == this) {
        foundation::systemLog(fmt::format("Warning: attempt to present {} which is already being presented",
                                          controller->className()));
        return;
    }
    if (presenter->m_presented) {
        foundation::systemLog(fmt::format(
            "Warning: attempt to present {} on {} which is already presenting {}", controller->className(),
            presenter->className(), presenter->m_presented->className()));
        return;
    }
    // Calling view() here loads the presenter's view if it was never loaded.
    if (!presenter->view()->window()) {
        foundation::systemLog(
            fmt::format("Warning: attempt to present {} on {} whose view is not in the window",
                        controller->className(), presenter->className()));
        return;
    }
    logTransition("present", *presenter, *controller, animated);

    // The links are made before the transition, so a second present or an early dismiss during the
    // transition already sees them.
    presenter->m_presented = controller;
    controller->m_presenting = presenter;
    controller->m_beingPresented = true;
    // Dead entries are pruned before appending. A presenter that presents again is appended again,
    // and endAllPresentations tolerates that.
    std::erase_if(presenters(), [](auto& weak) { return weak.expired(); });
    presenters().push_back(presenter);

    auto window = presenter->view()->window();
    auto presentedView = controller->view();
    // The presented view goes on top of the window and is laid out before viewWillAppear runs.
    window->showFullScreenView(presentedView);
    controller->viewWillAppear(animated);
    presenter->viewWillDisappear(animated);
    // The closure holds both controllers strongly, so they live until finishPresentation runs.
    runTransition(animated, [presenter, controller, animated, completion = std::move(completion)]() mutable {
        presenter->finishPresentation(controller, animated, std::move(completion));
    });
}

void ViewController::finishPresentation(const std::shared_ptr<ViewController>& presented, bool animated,
                                        Completion completion) {
    // The presenter's view leaves the window only if it still presents this controller, no
    // dismissal has started, and the presented view is still in a window.
    presented->m_beingPresented = false;
    // A full-screen presentation covers the presenter, unless its dismissal has already begun.
    if (m_presented == presented && !presented->m_beingDismissed && presented->view()->window())
        view()->removeFromSuperview();
    viewDidDisappear(animated);
    presented->viewDidAppear(animated);
    Application::shared().updateStatusBarAppearance();
    if (completion)
        completion();
    // A dismissal deferred during the transition starts only after the completion has run, and
    // only if the same controller is still presented.
    auto pending = std::exchange(m_dismissalAfterPresentation, std::nullopt);
    if (pending && m_presented == presented)
        dismissViewControllerAnimated(pending->animated, std::move(pending->completion));
}

void ViewController::dismissViewControllerAnimated(bool animated, Completion completion) {
    // Holding a strong reference keeps this controller alive across the asynchronous transition.
    auto self = foundation::strong(this);
    std::shared_ptr<ViewController> presenter = self;
    // A controller that presents nothing is treated as the presented side: the presenter of its
    // outermost context does the dismissing.
    if (!m_presented) {
        // Asked of the presented controller (or of a screen inside it): its presenter dismisses it.
        auto context = presentationContext();
        presenter = context->presentingViewController();
        if (!presenter)
            return; // not presented: nothing to dismiss
    }
    auto presented = presenter->m_presented;
    // A second dismissal while one is running is ignored, and its completion never runs.
    if (!presented || presented->m_beingDismissed)
        return;
    // Only the first request made during a presentation is kept; later ones are dropped with their
    // completions.
    if (presented->m_beingPresented) {
        if (!presenter->m_dismissalAfterPresentation)
            presenter->m_dismissalAfterPresentation = PendingDismissal{animated, std::move(completion)};
        return;
    }
    logTransition("dismiss", *presenter, *presented, animated);

    presented->m_beingDismissed = true;
    auto presentedView = presented->view();
    // The presenter's view was removed when the presentation finished, so it is put back just
    // below the presented view. This happens only when the presented view is still in a window.
    if (auto window = presentedView->window(); window && !presenter->view()->window()) {
        // Laid out again: the device may have turned meanwhile.
        window->showFullScreenView(presenter->view(), presentedView.get());
    }
    presented->viewWillDisappear(animated);
    presenter->viewWillAppear(animated);
    runTransition(animated, [presenter, presented, animated, completion = std::move(completion)]() mutable {
        presenter->finishDismissal(presented, animated, std::move(completion));
    });
}

// Views of screens presented by the dismissed controller, however deep, leave the window. Their
// presentation links are left as they are.
void ViewController::finishDismissal(const std::shared_ptr<ViewController>& presented, bool animated,
                                     Completion completion) {
    // Whatever the dismissed controller itself presents leaves with it.
    for (auto above = presented->m_presented; above; above = above->m_presented)
        above->view()->removeFromSuperview();
    presented->view()->removeFromSuperview();
    presented->m_beingDismissed = false;
    presented->m_presenting.reset();
    // The presenter's link is cleared only if it still points at this dismissed controller.
    if (m_presented == presented)
        m_presented.reset();
    presented->viewDidDisappear(animated);
    viewDidAppear(animated);
    Application::shared().updateStatusBarAppearance();
    if (completion)
        completion();
}

} // namespace ui
