#pragma once

#include "ViewerDelegate.h"

#include <container/Forward.h>
#include <ui/ViewController.h>

#include <memory>

// The host screen of the kit's ticket list. Each time it is about to come into view it either
// shows the ticket list (`type` 0, or anything but 1) or closes (`type` 1), in turn. Closing
// answers the feedback call it holds, then presents the page's controller over itself.
class GdViewController final : public ui::ViewController {
public:
    std::string className() const override { return "GdViewController"; }

    int type() const { return _type; }
    void setType(int type) { _type = type; }
    std::shared_ptr<ViewerDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(std::weak_ptr<ViewerDelegate> delegate) { _delegate = std::move(delegate); }
    std::shared_ptr<ui::ViewController> orientationDelegate() const { return _orientationDelegate.lock(); }
    void setOrientationDelegate(std::weak_ptr<ui::ViewController> controller) {
        _orientationDelegate = std::move(controller);
    }
    const container::CallRecordPtr& m_command() const { return _m_command; }
    void setM_command(container::CallRecordPtr command) { _m_command = std::move(command); }

    void setcommand(container::CallRecordPtr command) { setM_command(std::move(command)); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void clickLeftButton();

private:
    int _type{0};
    std::weak_ptr<ViewerDelegate> _delegate;
    std::weak_ptr<ui::ViewController> _orientationDelegate;
    container::CallRecordPtr _m_command;
};
