#pragma once

#include <foundation/Object.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView& alertView, int buttonIndex) = 0;
};

// An alert with a title, an optional message and buttons (the cancel button first). While it shows,
// the application holds it; a tap on a button tells the delegate (held weakly) and closes it.
class AlertView : public foundation::Object {
public:
    AlertView(std::string title, std::optional<std::string> message,
              std::weak_ptr<AlertViewDelegate> delegate, std::optional<std::string> cancelButtonTitle,
              std::vector<std::string> otherButtonTitles = {});

    std::string className() const override { return "AlertView"; }
    const std::string& title() const { return m_title; }
    const std::optional<std::string>& message() const { return m_message; }
    const std::vector<std::string>& buttonTitles() const { return m_buttons; }
    bool isVisible() const { return m_visible; }

    void show();
    // What the user's tap on button `index` does; false when there is no such button.
    bool tapButton(int index);

private:
    std::string m_title;
    std::optional<std::string> m_message;
    std::weak_ptr<AlertViewDelegate> m_delegate;
    std::vector<std::string> m_buttons;
    bool m_visible{false};
};

} // namespace ui
