/*
 * Dumps an item as JSON with its title and, when set, the left and right buttons' titles.
 */
#include "NavigationItem.h"

#include "BarButtonItem.h"

namespace ui {

nlohmann::ordered_json NavigationItem::dump() const {
    nlohmann::ordered_json out{{"title", m_title}};
    if (m_left)
        out["left"] = m_left->title();
    if (m_right)
        out["right"] = m_right->title();
    return out;
}

} // namespace ui
