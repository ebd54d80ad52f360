/*
 * Keeps a stack of bar items, ignoring null pushes, and dumps the top item's title and fields when
 * there is one.
 */
#include "NavigationBar.h"

#include "NavigationItem.h"

namespace ui {

void NavigationBar::pushNavigationItem(std::shared_ptr<NavigationItem> item, bool) {
    if (item)
        m_items.push_back(std::move(item));
}

void NavigationBar::dumpOwnFields(nlohmann::ordered_json& out) const {
    if (auto top = topItem()) {
        out["title"] = top->title();
        out["item"] = top->dump();
    }
}

} // namespace ui
