#pragma once

#include <foundation/Object.h>

#include <functional>
#include <memory>
#include <string>

namespace ui {

// A button on a navigation bar. It holds its target weakly: a tap after the target is gone does
// nothing.
class BarButtonItem : public foundation::Object {
public:
    enum Style { Plain = 0, Bordered = 1, Done = 2 };
    using Action = std::function<void(foundation::Object& target, BarButtonItem& sender)>;

    BarButtonItem(std::string title, Style style, std::weak_ptr<foundation::Object> target, Action action)
        : m_title(std::move(title)), m_style(style), m_target(std::move(target)),
          m_action(std::move(action)) {}

    static std::shared_ptr<BarButtonItem> create(std::string title, Style style,
                                                 std::weak_ptr<foundation::Object> target, Action action) {
        return std::make_shared<BarButtonItem>(std::move(title), style, std::move(target), std::move(action));
    }

    // A button whose action is a method of its target taking no arguments.
    template <typename T>
    static std::shared_ptr<BarButtonItem> create(std::string title, Style style,
                                                 const std::shared_ptr<T>& target, void (T::*method)()) {
        return create(std::move(title), style, target,
                      [method](foundation::Object& t, BarButtonItem&) { (static_cast<T&>(t).*method)(); });
    }

    std::string className() const override { return "BarButtonItem"; }
    const std::string& title() const { return m_title; }
    Style style() const { return m_style; }
    std::shared_ptr<foundation::Object> target() const { return m_target.lock(); }

    // What a tap does: sends the action to the target, if it is still there.
    void tap();

private:
    std::string m_title;
    Style m_style;
    std::weak_ptr<foundation::Object> m_target;
    Action m_action;
};

} // namespace ui
