#pragma once

#include "View.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

// Control events and states, as the platform numbers them.
enum ControlEvents : unsigned {
    ControlEventTouchDown = 1u << 0,
    ControlEventTouchUpInside = 1u << 6,
    ControlEventTouchUpOutside = 1u << 7,
};
enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1u << 0,
    ControlStateDisabled = 1u << 1,
    ControlStateSelected = 1u << 2,
};

// A view that turns touches into actions. Each target is held weakly with an action per set of
// events: an action whose target is gone is skipped. Actions run in the order they were added; the
// control keeps itself alive while they run, and a target may add or remove targets meanwhile
// (that takes effect from the next event on).
class Control : public View {
public:
    using Action = std::function<void(foundation::Object& target, Control& sender)>;
    using View::View;

    std::string className() const override { return "Control"; }

    void addTarget(std::weak_ptr<foundation::Object> target, Action action, unsigned events);
    // A target whose action is one of its methods taking no arguments.
    template <typename T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(), unsigned events) {
        addTarget(
            std::weak_ptr<foundation::Object>(target),
            [method](foundation::Object& t, Control&) { (static_cast<T&>(t).*method)(); }, events);
    }
    void removeAllTargets() { m_targets.clear(); }
    void sendActionsForControlEvents(unsigned events);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isHighlighted() const { return m_highlighted; }
    unsigned state() const;

    // A touch as the user makes it: down on the control, then up inside it or outside it.
    void touchDown();
    void touchUp(bool inside);

private:
    struct Target {
        std::weak_ptr<foundation::Object> target;
        Action action;
        unsigned events;
    };
    std::vector<Target> m_targets;
    bool m_enabled{true};
    bool m_highlighted{false};
};

} // namespace ui
