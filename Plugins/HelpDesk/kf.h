/*
 * Declares the help-desk plug-in, which is also the ViewerDelegate that its two screens call when
 * they close. It holds those screens strongly while they refer back to it weakly. _kefu and
 * _kefuna persist across fankui calls, and each init replaces _user.
 */
#pragma once

#include "GdViewController.h"
#include "ViewerDelegate.h"
#include "kfViewController.h"

#include <Plugins/Shared/ServiceSettings.h>

#include <container/Plugin.h>
#include <kits/HelpDeskUser.h>
#include <ui/NavigationController.h>

#include <memory>

// The page's help-desk service: sets up the help-desk user, opens the help-desk chat and the
// ticket list, and answers the chat and feedback calls when their screens close.
class kf final : public container::Plugin, public ViewerDelegate {
public:
    kf();
    std::string className() const override { return "kf"; }

    // Page actions.
    void init(const container::CallRecordPtr& command);
    void chat(const container::CallRecordPtr& command);
    void fankui(const container::CallRecordPtr& command);
    void onClose2(const container::CallRecordPtr& command) override;
    void onClose(const container::CallRecordPtr& command) override;

    std::shared_ptr<kfViewController> chat() const { return _chat; }
    void setChat(std::shared_ptr<kfViewController> screen) { _chat = std::move(screen); }
    std::shared_ptr<GdViewController> kefu() const { return _kefu; }
    void setKefu(std::shared_ptr<GdViewController> screen) { _kefu = std::move(screen); }
    std::shared_ptr<ui::NavigationController> kefuna() const { return _kefuna; }
    void setKefuna(std::shared_ptr<ui::NavigationController> navigation) { _kefuna = std::move(navigation); }
    std::shared_ptr<kits::HelpDeskUser> user() const { return _user; }
    void setUser(std::shared_ptr<kits::HelpDeskUser> user) { _user = std::move(user); }

private:
    void send(const container::CallRecordPtr& command, int status, const std::string& message);
    void closeScreens();
    std::shared_ptr<ui::Window> pageWindow() const;

    // Read once, at construction, from the main bundle.
    ServiceSettings m_settings;
    // Non-null only while a chat presentation is under way: set by chat, and released by the
    // presentation's completion or when the presentation was refused.
    std::shared_ptr<kfViewController> _chat;
    std::shared_ptr<GdViewController> _kefu;
    std::shared_ptr<ui::NavigationController> _kefuna;
    std::shared_ptr<kits::HelpDeskUser> _user;
};
