#include "Application.h"

#include "AlertView.h"
#include "ApplicationDelegate.h"
#include "Screen.h"
#include "ViewController.h"
#include "Window.h"

#include <foundation/DeviceLog.h>
#include <foundation/NotificationCenter.h>

#include <algorithm>

namespace ui {

Application& Application::shared() {
    static Application application;
    return application;
}

void Application::reset() {
    *this = Application();
}

void Application::setApplicationState(State state) {
    m_state = state;
    if (state == State::Background && m_delegate)
        m_delegate->applicationDidEnterBackground(*this);
}

void Application::setApplicationIconBadgeNumber(long value) {
    m_badge = value;
    foundation::DeviceLog::shared().emit("badge", {{"value", value}});
}

void Application::setKeyWindow(std::shared_ptr<Window> window) {
    if (window && std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end())
        m_windows.push_back(window);
    m_keyWindow = std::move(window);
}

void Application::addAlert(std::shared_ptr<AlertView> alert) {
    m_alerts.push_back(std::move(alert));
}

void Application::removeAlert(const AlertView* alert) {
    std::erase_if(m_alerts, [&](auto& a) { return a.get() == alert; });
}

void Application::registerForRemoteNotifications(int types) {
    m_remoteTypes = types;
}

void Application::setStatusBarHidden(bool hidden) {
    if (hidden == m_statusBarHidden)
        return;
    m_statusBarHidden = hidden;
    foundation::DeviceLog::shared().emit("status-bar",
                                         {{"hidden", m_statusBarHidden}, {"style", m_statusBarStyle}});
}

void Application::setStatusBarStyle(int style) {
    if (style == m_statusBarStyle)
        return;
    m_statusBarStyle = style;
    if (!m_statusBarHidden)
        foundation::DeviceLog::shared().emit("status-bar",
                                             {{"hidden", m_statusBarHidden}, {"style", m_statusBarStyle}});
}

Rect Application::statusBarFrame() const {
    if (m_statusBarFrame)
        return *m_statusBarFrame;
    if (m_statusBarHidden)
        return {};
    return {0, 0, Screen::main().bounds().width(), 20};
}

bool Application::deliverOpenURL(const std::optional<foundation::URL>& url,
                                 const std::string& sourceApplication) {
    return m_delegate &&
           m_delegate->applicationOpenURLSourceApplicationAnnotation(*this, url, sourceApplication, nullptr);
}

void Application::deliverLocalNotification(const foundation::Value& notification) {
    if (m_delegate)
        m_delegate->applicationDidReceiveLocalNotification(*this, notification);
}

void Application::deliverRemoteNotification(const foundation::Value& payload) {
    if (m_delegate)
        m_delegate->applicationDidReceiveRemoteNotification(*this, payload);
}

void Application::deliverDeviceToken(const foundation::Data& token) {
    foundation::NotificationCenter::defaultCenter().post(kRemoteNotificationTokenReceived, token.hex());
    if (m_delegate)
        m_delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, token);
}

void Application::deliverRegistrationError(const foundation::Error& error) {
    foundation::NotificationCenter::defaultCenter().post(kRemoteNotificationRegistrationFailed,
                                                         error.toValue());
    if (m_delegate)
        m_delegate->applicationDidFailToRegisterForRemoteNotificationsWithError(*this, error);
}

void Application::deliverMemoryWarning() {
    if (m_delegate)
        m_delegate->applicationDidReceiveMemoryWarning(*this);
    for (auto& window : m_windows)
        if (auto root = window->rootViewController())
            root->didReceiveMemoryWarning();
}

} // namespace ui
