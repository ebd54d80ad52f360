/*
 * Runs a tapped bar button's action, keeping the item alive and skipping a target that is gone.
 */
#include "BarButtonItem.h"

namespace ui {

void BarButtonItem::tap() {
    auto self = foundation::strong(this);
    auto target = m_target.lock();
    if (target && m_action)
        m_action(*target, *this);
}

} // namespace ui
