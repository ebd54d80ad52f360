#pragma once

#include "HelpDeskChatManager.h"

#include <ui/AlertView.h>
#include <ui/ViewController.h>

#include <functional>

namespace kits {

// The help-desk kit's chat screen, for an app to derive from. It starts with the no-agent alert
// flag on. Loading its view builds the chat views and makes it one of the chat manager's
// delegates. While the flag is on it shows an alert when the service finds no agent; confirming
// that alert runs the no-agent alert action when one is set (the screen holds it), and otherwise
// closes the screen.
class HelpDeskChatViewController : public ui::ViewController,
                                   public HelpDeskChatDelegate,
                                   public ui::AlertViewDelegate {
public:
    using Action = std::function<void()>;

    HelpDeskChatViewController() = default;
    std::string className() const override { return "HelpDeskChatViewController"; }

    bool showsNoAgentAlert() const { return m_showsNoAgentAlert; }
    void setShowsNoAgentAlert(bool on) { m_showsNoAgentAlert = on; }
    void setNoAgentAlertAction(Action action) { m_noAgentAlertAction = std::move(action); }

    void viewDidLoad() override;

    void chatManagerFoundNoAgent() override;
    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

private:
    bool m_showsNoAgentAlert{true};
    Action m_noAgentAlertAction;
};

// Texts of the no-agent alert.
inline constexpr const char* kHelpDeskNoAgentTitle = "暂无客服在线";
inline constexpr const char* kHelpDeskNoAgentMessage = "客服暂时不在线，请稍后再试";
inline constexpr const char* kHelpDeskNoAgentButton = "确定";

} // namespace kits
