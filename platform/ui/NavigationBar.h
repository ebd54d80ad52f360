/*
 * Declares a view holding a stack of navigation items, with the last one pushed as the top. Pushes
 * and pops act at the back, setItems replaces the whole stack, and topItem is null while the stack
 * is empty. Popping an empty stack does nothing.
 */
#pragma once

#include "View.h"

#include <vector>

namespace ui {

class NavigationItem;

// A bar of navigation items; the top item's title and buttons show.
class NavigationBar : public View {
public:
    static std::shared_ptr<NavigationBar> create(Rect frame = {}) {
        return std::make_shared<NavigationBar>(frame);
    }
    using View::View;

    std::string className() const override { return "NavigationBar"; }

    void pushNavigationItem(std::shared_ptr<NavigationItem> item, bool animated);
    void popNavigationItem() {
        if (!m_items.empty())
            m_items.pop_back();
    }
    void setItems(std::vector<std::shared_ptr<NavigationItem>> items) { m_items = std::move(items); }
    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return m_items; }
    std::shared_ptr<NavigationItem> topItem() const { return m_items.empty() ? nullptr : m_items.back(); }

protected:
    void dumpOwnFields(nlohmann::ordered_json& out) const override;

private:
    std::vector<std::shared_ptr<NavigationItem>> m_items;
};

} // namespace ui
