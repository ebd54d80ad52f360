/*
 * Implements the help-desk plug-in's actions on the help-desk kit. init builds the user from the
 * bundle settings and answers from the kit's callbacks. chat presents a kfViewController, and
 * fankui makes a GdViewController, in a navigation controller, the root of the page's window. Both
 * screens hold the call and hold kf as a weak delegate, and they answer through onClose2 (OK) or
 * onClose (ERROR); each of these first gives the page's controller back its place as window root.
 */
#include "kf.h"

#include "ModalDismissal.h"

#include <container/CallRecord.h>
#include <container/CommandDelegate.h>
#include <container/ResultRecord.h>
#include <container/WebViewController.h>
#include <kits/HelpDeskChatManager.h>
#include <kits/HelpDeskConfig.h>
#include <ui/View.h>
#include <ui/Window.h>

#include <foundation/DeviceLog.h>

#include <fmt/format.h>

namespace {
constexpr const char* kAppName = "IOSAPP";
constexpr const char* kClosed = "返回";
// How a missing value prints in a formatted text.
constexpr const char* kMissingText = "(null)";
constexpr const char* kChatStillOpening = "the help-desk chat is still opening";
constexpr const char* kChatNotShown = "the help-desk chat cannot open while another screen covers the page";
} // namespace

// The settings are read when the plug-in is made, so a missing Info.plist key fails construction.
kf::kf() : m_settings(ServiceSettings::fromMainBundle()) {
    addAction("init", &kf::init);
    addAction("chat", &kf::chat);
    addAction("fankui", &kf::fankui);
    addAction("onClose2", &kf::onClose2);
    addAction("onClose", &kf::onClose);
}

void kf::send(const container::CallRecordPtr& command, int status, const std::string& message) {
    sendResult(container::ResultRecord::withStatus(container::ResultRecord::Status(status), message),
               command);
}

std::shared_ptr<ui::Window> kf::pageWindow() const {
    auto page = viewController();
    return page ? page->view()->window() : nullptr;
}

void kf::init(const container::CallRecordPtr& command) {
    auto userName = command->stringArgument("username");
    auto nickname = command->stringArgument("nikyname");
    // A missing user name prints as (null), which gives (null)@ followed by the mail domain.
    auto email = fmt::format("{}@{}", userName.value_or(kMissingText), m_settings.helpDeskMailDomain);
    auto& config = kits::HelpDeskConfig::shared();
    foundation::systemLog(fmt::format("用户账号凭借：{}", email));
    foundation::systemLog(fmt::format("当前版本{}", config.version()));

    _user = std::make_shared<kits::HelpDeskUser>();
    _user->setUserName(nickname);
    _user->setUp(m_settings.helpDeskHostName, m_settings.helpDeskAppId, email, kAppName, std::nullopt);

    // The callbacks hold the plug-in weakly, so a plug-in that is gone before the kit answers
    // sends nothing.
    std::weak_ptr<kf> weak = std::static_pointer_cast<kf>(shared_from_this());
    config.initWithUser(
        _user,
        [weak, command](const std::shared_ptr<kits::HelpDeskUser>&, const std::string& message) {
            if (auto self = weak.lock()) {
                self->send(command, container::ResultRecord::OK, message);
                foundation::systemLog(fmt::format("success:{}", message));
            }
        },
        [weak, command](const foundation::Error& error) {
            // A failure answers ERROR with the error's domain as the message.
            if (auto self = weak.lock())
                self->send(command, container::ResultRecord::Error, error.domain);
        });
}

void kf::chat(const container::CallRecordPtr& command) {
    // Presenting the screen a second time is not possible: answer this call at once instead.
    if (_chat) {
        send(command, container::ResultRecord::Error, kChatStillOpening);
        return;
    }
    auto page = viewController();
    if (!page)
        return;
    // _chat stays set from here until the presentation's completion runs, and the check above
    // reads that as still opening.
    _chat = std::make_shared<kfViewController>();
    _chat->setShowsNoAgentAlert(true);
    _chat->setDelegate(std::static_pointer_cast<kf>(shared_from_this()));

    std::weak_ptr<kf> weak = std::static_pointer_cast<kf>(shared_from_this());
    page->presentViewController(_chat, true, [weak, command] {
        auto self = weak.lock();
        if (!self)
            return;
        // The completion hands the call to the screen once it is shown, then releases _chat so a
        // later chat call can present again.
        if (self->_chat)
            self->_chat->setcommand(command);
        self->_chat.reset();
    });
    // The platform refuses a presentation over a screen that already presents another one; the
    // completion then never runs, so the call is answered here.
    if (_chat && !_chat->presentingViewController()) {
        _chat.reset();
        send(command, container::ResultRecord::Error, kChatNotShown);
    }
}

void kf::fankui(const container::CallRecordPtr& command) {
    auto page = viewController();
    if (!page)
        return;
    // The first call builds the screen and its navigation controller and keeps both. Later calls
    // reuse them, refresh the held call and dismiss the page if something presents it.
    if (!_kefu) {
        _kefu = std::make_shared<GdViewController>();
        _kefu->view()->setBackgroundColor(ui::Color{1.0, 1.0, 1.0, 1.0});
        _kefuna = ui::NavigationController::create(_kefu);
        _kefu->setcommand(command);
        if (auto window = pageWindow())
            window->setRootViewController(_kefuna);
    } else {
        _kefu->setcommand(command);
        if (auto window = pageWindow())
            window->setRootViewController(_kefuna);
        dismissByPresenter(*page);
    }
    // These are set on every call, so the screen answers this plug-in and presents the current
    // page controller when it closes.
    _kefu->setDelegate(std::static_pointer_cast<kf>(shared_from_this()));
    _kefu->setOrientationDelegate(page);
}

void kf::closeScreens() {
    // Detaches every chat-manager delegate and gives the window back the page controller that
    // fankui replaced.
    kits::HelpDeskChatManager::shared().removeAllDelegates();
    if (auto window = pageWindow())
        window->setRootViewController(viewController());
}

void kf::onClose2(const container::CallRecordPtr& command) {
    closeScreens();
    send(command, container::ResultRecord::OK, kClosed);
}

void kf::onClose(const container::CallRecordPtr& command) {
    closeScreens();
    send(command, container::ResultRecord::Error, kClosed);
}
