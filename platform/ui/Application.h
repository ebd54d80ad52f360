#pragma once

#include "Forward.h"
#include "Geometry.h"

#include <foundation/Data.h>
#include <foundation/Error.h>
#include <foundation/Forward.h>
#include <foundation/URL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Names of notifications the application posts before it tells its delegate, so that kits that
// hook remote notifications see the token (as hexadecimal digits) and the registration error (as
// foundation::Error::toValue gives it) first.
inline constexpr const char* kRemoteNotificationTokenReceived = "platform.remote-notification-token";
inline constexpr const char* kRemoteNotificationRegistrationFailed = "platform.remote-notification-error";

// The application: its state, its delegate (held for the life of the process), windows, alerts,
// icon badge and status bar. The `deliver...` calls are how the device hands it the outside
// world's events.
class Application {
public:
    enum class State { Active = 0, Inactive = 1, Background = 2 };

    static Application& shared();
    void reset();

    State applicationState() const { return m_state; }
    void setApplicationState(State state); // entering the background tells the delegate

    std::shared_ptr<ApplicationDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { m_delegate = std::move(delegate); }

    long applicationIconBadgeNumber() const { return m_badge; }
    void setApplicationIconBadgeNumber(long value);

    std::shared_ptr<Window> keyWindow() const { return m_keyWindow; }
    void setKeyWindow(std::shared_ptr<Window> window);
    const std::vector<std::shared_ptr<Window>>& windows() const { return m_windows; }

    const std::vector<std::shared_ptr<AlertView>>& alerts() const { return m_alerts; }
    void addAlert(std::shared_ptr<AlertView> alert);
    void removeAlert(const AlertView* alert);

    void registerForRemoteNotifications(int types);
    std::optional<int> remoteNotificationTypes() const { return m_remoteTypes; }

    // The status bar.
    bool isStatusBarHidden() const { return m_statusBarHidden; }
    void setStatusBarHidden(bool hidden);
    int statusBarStyle() const { return m_statusBarStyle; }
    void setStatusBarStyle(int style);
    int statusBarOrientation() const { return m_statusBarOrientation; }
    void setStatusBarOrientation(int orientation) { m_statusBarOrientation = orientation; }
    Rect statusBarFrame() const;
    void setStatusBarFrame(std::optional<Rect> frame) { m_statusBarFrame = frame; }

    // Events from outside.
    bool deliverOpenURL(const std::optional<foundation::URL>& url, const std::string& sourceApplication);
    void deliverLocalNotification(const foundation::Value& notification);
    void deliverRemoteNotification(const foundation::Value& payload);
    void deliverDeviceToken(const foundation::Data& token);
    void deliverRegistrationError(const foundation::Error& error);
    void deliverMemoryWarning();

private:
    State m_state{State::Active};
    std::shared_ptr<ApplicationDelegate> m_delegate;
    long m_badge{0};
    std::shared_ptr<Window> m_keyWindow;
    std::vector<std::shared_ptr<Window>> m_windows;
    std::vector<std::shared_ptr<AlertView>> m_alerts;
    std::optional<int> m_remoteTypes;
    bool m_statusBarHidden{false};
    int m_statusBarStyle{0};
    int m_statusBarOrientation{1};
    std::optional<Rect> m_statusBarFrame;
};

// Runs the app: makes the delegate by its class name, launches it and drives the run loop. The
// headless device provides it.
int applicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName);

} // namespace ui
