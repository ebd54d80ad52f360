/*
 * Keeps a control's weakly held targets and fires their actions for touch events. A touch down
 * highlights an enabled control, and the matching touch up clears the highlight and sends inside
 * or outside actions. The state bits are derived from the highlighted and enabled flags.
 */
#include "Control.h"

namespace ui {

void Control::addTarget(std::weak_ptr<foundation::Object> target, Action action, unsigned events) {
    // An empty action or an empty event mask is ignored.
    if (action && events)
        m_targets.push_back({std::move(target), std::move(action), events});
}

void Control::sendActionsForControlEvents(unsigned events) {
    // Keeps the control alive even if an action drops the last reference to it.
    auto self = foundation::strong(this);
    // Works on a copy, so targets added or removed by an action take effect from the next event.
    auto targets = m_targets;
    for (auto& t : targets) {
        if (!(t.events & events))
            continue;
        if (auto target = t.target.lock())
            t.action(*target, *this);
    }
}

unsigned Control::state() const {
    unsigned s = ControlStateNormal;
    if (m_highlighted)
        s |= ControlStateHighlighted;
    if (!m_enabled)
        s |= ControlStateDisabled;
    return s;
}

void Control::touchDown() {
    if (!m_enabled)
        return;
    m_highlighted = true;
    sendActionsForControlEvents(ControlEventTouchDown);
}

void Control::touchUp(bool inside) {
    // Without an earlier touch down on an enabled control, nothing is sent.
    if (!m_highlighted)
        return;
    m_highlighted = false;
    sendActionsForControlEvents(inside ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
}

} // namespace ui
