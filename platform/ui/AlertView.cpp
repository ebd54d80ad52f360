/*
 * An alert that, when shown, registers itself with the application and writes its title, message
 * and button titles to the device log. A tap on a valid button closes it, unregisters it and then
 * tells its delegate.
 */
#include "AlertView.h"

#include "Application.h"

#include <foundation/DeviceLog.h>

namespace ui {

AlertView::AlertView(std::string title, std::optional<std::string> message,
                     std::weak_ptr<AlertViewDelegate> delegate, std::optional<std::string> cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : m_title(std::move(title)), m_message(std::move(message)), m_delegate(std::move(delegate)) {
    // When a cancel title is given it takes index 0, and the other buttons follow from 1.
    if (cancelButtonTitle)
        m_buttons.push_back(*cancelButtonTitle);
    for (auto& b : otherButtonTitles)
        m_buttons.push_back(b);
}

void AlertView::show() {
    // Showing twice neither adds the alert to the application again nor logs it again.
    if (m_visible)
        return;
    m_visible = true;
    Application::shared().addAlert(std::static_pointer_cast<AlertView>(shared_from_this()));
    nlohmann::ordered_json line{{"title", m_title}};
    // An absent message is logged as null rather than left out.
    line["message"] = m_message ? nlohmann::ordered_json(*m_message) : nlohmann::ordered_json(nullptr);
    line["buttons"] = m_buttons;
    foundation::DeviceLog::shared().emit("alert", std::move(line));
}

bool AlertView::tapButton(int index) {
    if (!m_visible || index < 0 || index >= int(m_buttons.size()))
        return false;
    // Keeps the alert alive, because removeAlert may drop the last reference before the delegate
    // is called.
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    // Cleared before the delegate runs, so a show call from inside the delegate registers the
    // alert again.
    m_visible = false;
    Application::shared().removeAlert(this);
    if (auto delegate = m_delegate.lock())
        delegate->alertViewClickedButtonAtIndex(*this, index);
    return true;
}

} // namespace ui
