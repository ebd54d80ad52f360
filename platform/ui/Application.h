#pragma once

#include "Forward.h"
#include "Geometry.h"

#include <foundation/Data.h>
#include <foundation/Error.h>
#include <foundation/Forward.h>
#include <foundation/Object.h>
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
// Posted after every change of the status bar's frame, with the new frame as the object.
inline constexpr const char* kApplicationDidChangeStatusBarFrameNotification =
    "application-did-change-status-bar-frame";

// The application: its state, its delegate (held for the life of the process), windows, alerts,
// icon badge, status bar and interface orientation. The `deliver...` calls are how the device hands
// it the outside world's events.
//
// The application is observable: "statusBarHidden", "statusBarStyle" and "statusBarOrientation"
// are announced to key-value observers after each change, with the new value for those that ask.
//
// Status-bar appearance: with view-controller-based appearance (the Info.plist key
// "UIViewControllerBasedStatusBarAppearance" absent or true, on system 7.0 or later) the bar takes
// the top full-screen controller's `prefersStatusBarHidden` and `preferredStatusBarStyle` whenever
// a controller asks for an appearance update and whenever that controller changes, and the
// application's own setters do nothing; otherwise only those setters change it.
//
// Orientation: the interface orientation follows the device when the top full-screen controller
// agrees (`shouldAutorotate`, and its supported orientations with the app's); then the screen, the
// status bar and the windows turn with it.
class Application : public foundation::Object {
public:
    enum class State { Active = 0, Inactive = 1, Background = 2 };

    static Application& shared();
    void reset();

    std::string className() const override { return "Application"; }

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
    void setStatusBarHidden(bool hidden, bool animated = false);
    int statusBarStyle() const { return m_statusBarStyle; }
    void setStatusBarStyle(int style, bool animated = false);
    int statusBarOrientation() const { return m_statusBarOrientation; }
    Rect statusBarFrame() const;
    bool viewControllerBasedStatusBarAppearance() const;
    // Takes the top full-screen controller's answers, under view-controller-based appearance.
    void updateStatusBarAppearance();

    // The controller the user sees full screen: the key window's root or the last controller
    // presented over it.
    std::shared_ptr<ViewController> topFullScreenController() const;
    // The orientations the app allows in a window (its delegate's answer, or all four).
    int supportedInterfaceOrientationsForWindow(Window* window);
    // At launch: the device orientation when it is 1-4 and the root controller supports it,
    // otherwise the first orientation the root controller supports.
    void adoptLaunchOrientation(ViewController& root, Window& window);

    // Events from outside.
    bool deliverOpenURL(const std::optional<foundation::URL>& url, const std::string& sourceApplication);
    void deliverLocalNotification(const foundation::Value& notification);
    void deliverRemoteNotification(const foundation::Value& payload);
    void deliverDeviceToken(const foundation::Data& token);
    void deliverRegistrationError(const foundation::Error& error);
    void deliverMemoryWarning();
    void deliverDeviceOrientation(int deviceOrientation);
    void deliverStatusBarFrame(Rect frame);

private:
    void applyStatusBar(bool hidden, int style);
    void setInterfaceOrientation(int orientation);
    void statusBarFrameMayHaveChanged(Rect before, bool orientationChanged = false);
    void logStatusBar(bool withOrientation);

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
};

// Runs the app: makes the delegate by its class name, launches it and drives the run loop. The
// headless device provides it.
int applicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName);

} // namespace ui
