#pragma once

#include "ViewerDelegate.h"

#include <container/Forward.h>
#include <kits/HelpDeskChatViewController.h>

#include <memory>

// The help-desk chat screen: the kit's chat under a bar of its own with a back and a feedback
// button. Closing it answers the chat call it holds before it leaves; it closes once, and the
// first close wins.
class kfViewController final : public kits::HelpDeskChatViewController {
public:
    std::string className() const override { return "kfViewController"; }

    std::shared_ptr<ViewerDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(std::weak_ptr<ViewerDelegate> delegate) { _delegate = std::move(delegate); }
    const container::CallRecordPtr& m_command() const { return _m_command; }
    void setM_command(container::CallRecordPtr command) { _m_command = std::move(command); }

    void setcommand(container::CallRecordPtr command) { setM_command(std::move(command)); }

    void viewDidLoad() override;
    void clickLeftButton();
    void clickRightButton();

private:
    // Tells the delegate through `tell` and leaves, unless the screen is already closing.
    void close(void (ViewerDelegate::*tell)(const container::CallRecordPtr&));

    bool m_closing{false};
    std::weak_ptr<ViewerDelegate> _delegate;
    container::CallRecordPtr _m_command;
};
