#include "PushClient.h"

#include "KitLog.h"

#include <ui/Application.h>

#include <foundation/NotificationCenter.h>
#include <foundation/Strings.h>

namespace kits {

namespace {
std::shared_ptr<PushClient>& sharedSlot() {
    static std::shared_ptr<PushClient> client;
    return client;
}
} // namespace

std::shared_ptr<PushClient> PushClient::shared() {
    auto& client = sharedSlot();
    if (!client)
        client = std::make_shared<PushClient>();
    return client;
}

void PushClient::resetShared() {
    sharedSlot().reset();
}

void PushClient::startWithAppKey(const std::string& appKey, const foundation::Value& launchOptions) {
    m_appKey = appKey;
    logKit("push", "start", {{"appKey", appKey}, {"launchOptions", launchOptions}});
    if (m_started)
        return;
    m_started = true;
    auto& center = foundation::NotificationCenter::defaultCenter();
    std::weak_ptr<PushClient> weak = std::static_pointer_cast<PushClient>(shared_from_this());
    center.addObserver(shared_from_this(), ui::kRemoteNotificationTokenReceived, [weak](auto& note) {
        auto self = weak.lock();
        if (!self || !note.object.is_string())
            return;
        auto text = note.object.template get<std::string>();
        for (auto piece : {"<", ">", " "})
            text = foundation::replaceAll(text, piece, "");
        self->m_token = text;
        logKit("push", "token", {{"token", text}});
    });
    center.addObserver(shared_from_this(), ui::kRemoteNotificationRegistrationFailed, [](auto& note) {
        logKit("push", "registration-error", {{"error", note.object}});
    });
}

void PushClient::registerForRemoteNotification() {
    logKit("push", "register");
    ui::Application::shared().registerForRemoteNotifications(1 | 2 | 4); // badge, sound, alert
}

void PushClient::setLogEnabled(bool on) {
    m_logging = on;
    logKit("push", "logging", {{"on", on}});
}

void PushClient::setAutoNotification(bool on) {
    m_autoNotification = on;
    logKit("push", "auto-alert", {{"on", on}});
}

void PushClient::handleRemoteNotification(const foundation::Value& payload) {
    logKit("push", "receive", {{"payload", payload}});
}

void PushClient::trackNotificationClick(const foundation::Value& payload) {
    logKit("push", "click", {{"payload", payload}});
}

} // namespace kits
