#pragma once

#include "Forward.h"
#include "Geometry.h"

#include <foundation/Object.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

// A screen: a root view loaded on first use, appearance callbacks, modal presentation and a place
// in a navigation controller.
//
// Presentation: `presentViewController` shows another controller full screen over this one (over
// the container this one is in). The presented controller is held strongly by its presenter and
// refers back to it weakly. Appearance callbacks run at the start and the end of the transition;
// the completion runs at its end (0.3 s when animated), and then the presenter's view leaves the
// window. A controller that is already presented, a presenter that is already presenting, or one
// whose view is in no window, is refused with a warning in the system log and no completion.
// `dismissViewControllerAnimated` on a presenter dismisses what it presents; on a presented controller it
// asks its presenter. A dismissal asked for while the presentation is still running waits for it: it starts
// (and is logged) right after the presentation's completion has run.
class ViewController : public foundation::Object {
public:
    using Completion = std::function<void()>;

    ViewController() = default;
    std::string className() const override { return "ViewController"; }

    std::shared_ptr<View> view(); // loads the view on first use
    bool isViewLoaded() const { return m_view != nullptr; }

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewDidUnload() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void didReceiveMemoryWarning() {}

    virtual bool shouldAutorotate() { return true; }
    virtual bool shouldAutorotateToInterfaceOrientation(int orientation) { return orientation == 1; }
    virtual int supportedInterfaceOrientations();
    virtual bool prefersStatusBarHidden() { return false; }
    virtual int preferredStatusBarStyle() { return 0; }
    // Asks the platform to read `prefersStatusBarHidden` and `preferredStatusBarStyle` again (from
    // system 7.0 on; see Application).
    void setNeedsStatusBarAppearanceUpdate();
    int interfaceOrientation() const;
    bool respondsToSelector(std::string_view selector) const override;

    const std::string& title() const { return m_title; }
    virtual void setTitle(std::string title);
    std::shared_ptr<NavigationItem> navigationItem();
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBar = hides; }

    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               Completion completion);
    void dismissViewControllerAnimated(bool animated, Completion completion);
    void dismissModalViewControllerAnimated(bool animated) {
        dismissViewControllerAnimated(animated, nullptr);
    }
    std::shared_ptr<ViewController> presentingViewController() const { return m_presenting.lock(); }
    std::shared_ptr<ViewController> presentedViewController() const { return m_presented; }
    bool isBeingPresented() const { return m_beingPresented; }
    bool isBeingDismissed() const { return m_beingDismissed; }

    // Whether controllers answer `presentingViewController` on this system (from 5.0 on). Before
    // that, a presented controller's `parentViewController` is the controller that presents it.
    static bool respondsToPresentingViewController();
    std::shared_ptr<ViewController> parentViewController() const;
    std::shared_ptr<NavigationController> navigationController() const;

    // Ends every presentation still standing, without transitions or callbacks, so that screens
    // that present one another are released when the device shuts down.
    static void endAllPresentations();

    // Names this controller in a device-log line: `field` gets the class name; a navigation
    // controller also gets its stack under `stackField`.
    virtual void describe(nlohmann::ordered_json& line, const std::string& field,
                          const std::string& stackField) const;

protected:
    friend class NavigationController;
    friend class Window;
    void setParentViewController(const std::shared_ptr<ViewController>& parent) { m_parent = parent; }
    // The controller that presents for this one: the outermost container it is in.
    std::shared_ptr<ViewController> presentationContext();

private:
    void finishPresentation(const std::shared_ptr<ViewController>& presented, bool animated,
                            Completion completion);
    void finishDismissal(const std::shared_ptr<ViewController>& presented, bool animated,
                         Completion completion);

    std::shared_ptr<View> m_view;
    std::string m_title;
    std::shared_ptr<NavigationItem> m_navigationItem;
    bool m_hidesBottomBar{false};
    std::shared_ptr<ViewController> m_presented;
    std::weak_ptr<ViewController> m_presenting;
    std::weak_ptr<ViewController> m_parent;
    bool m_beingPresented{false};
    bool m_beingDismissed{false};
    struct PendingDismissal {
        bool animated;
        Completion completion;
    };
    std::optional<PendingDismissal> m_dismissalAfterPresentation;
};

} // namespace ui
