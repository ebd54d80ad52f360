/*
 * Declares what a navigation bar shows for one screen: a required title and optional left and
 * right bar buttons, held by shared pointer. The setters replace values outright, and passing null
 * to a button setter clears that button. dump reports only the buttons that are set.
 */
#pragma once

#include <foundation/Object.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace ui {

class BarButtonItem;

// What a navigation bar shows for one screen: a title and the bar buttons at either side.
class NavigationItem : public foundation::Object {
public:
    explicit NavigationItem(std::string title) : m_title(std::move(title)) {}
    static std::shared_ptr<NavigationItem> create(std::string title) {
        return std::make_shared<NavigationItem>(std::move(title));
    }

    std::string className() const override { return "NavigationItem"; }
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) { m_left = std::move(item); }
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) { m_right = std::move(item); }

    nlohmann::ordered_json dump() const;

private:
    std::string m_title;
    std::shared_ptr<BarButtonItem> m_left;
    std::shared_ptr<BarButtonItem> m_right;
};

} // namespace ui
