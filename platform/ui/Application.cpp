/*
 * The shared application: its windows and key window, the visible alerts, the badge, the remote
 * notification types and the status bar, plus delivery of system events to the delegate. Status
 * bar changes go through applyStatusBar or setInterfaceOrientation. These update the screen, log,
 * announce the changed keys and then call statusBarFrameMayHaveChanged, which lays out windows
 * again and posts the frame notification. viewControllerBasedStatusBarAppearance decides whether
 * the application's setters or the top full-screen controller drive the bar.
 */
#include "Application.h"

#include "AlertView.h"
#include "ApplicationDelegate.h"
#include "Screen.h"
#include "ViewController.h"
#include "Window.h"

#include <foundation/Bundle.h>
#include <foundation/DeviceLog.h>
#include <foundation/NotificationCenter.h>
#include <foundation/Strings.h>

#include <algorithm>
#include <foundation/PlatformReset.h>

namespace ui {

Application& Application::shared() {
    // Held by a counted reference, so that observers can be told about it like any object.
    static foundation::KeptInstance<std::shared_ptr<Application>> application(
        foundation::ResetStep::Screens, &Application::reset, std::make_shared<Application>());
    return **application;
}

// Assigns a fresh value into the same object, so references to the shared application survive a
// reset.
void Application::reset() {
    *this = Application();
}

void Application::setApplicationState(State state) {
    m_state = state;
    // Only the Background state reaches the delegate.
    if (state == State::Background && m_delegate)
        m_delegate->applicationDidEnterBackground(*this);
}

void Application::setApplicationIconBadgeNumber(long value) {
    m_badge = value;
    foundation::DeviceLog::shared().emit("badge", {{"value", value}});
}

void Application::setKeyWindow(std::shared_ptr<Window> window) {
    // A window joins the list once. Passing null clears the key window but leaves the list as it
    // is.
    if (window && std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end())
        m_windows.push_back(window);
    m_keyWindow = std::move(window);
}

void Application::addAlert(std::shared_ptr<AlertView> alert) {
    m_alerts.push_back(std::move(alert));
}

void Application::removeAlert(const AlertView* alert) {
    // Removes every entry with that address; an unknown address changes nothing.
    std::erase_if(m_alerts, [&](auto& a) { return a.get() == alert; });
}

void Application::registerForRemoteNotifications(int types) {
    m_remoteTypes = types;
}

void Application::logStatusBar(bool withOrientation) {
    nlohmann::ordered_json line{{"hidden", m_statusBarHidden}, {"style", m_statusBarStyle}};
    if (withOrientation)
        line["orientation"] = m_statusBarOrientation;
    foundation::DeviceLog::shared().emit("status-bar", std::move(line));
}

bool Application::viewControllerBasedStatusBarAppearance() const {
    // Below 7.0 the application's own setters always drive the bar.
    if (!Device::current().systemVersionAtLeast("7.0"))
        return false;
    auto key =
        foundation::Bundle::main().objectForInfoDictionaryKey("UIViewControllerBasedStatusBarAppearance");
    // A missing key, or one that does not read as a bool, counts as true.
    return foundation::boolValue(key).value_or(true);
}

void Application::setStatusBarHidden(bool hidden, bool) {
    // In view-controller mode the call is ignored, and the animated flag is never used.
    if (!viewControllerBasedStatusBarAppearance())
        applyStatusBar(hidden, m_statusBarStyle);
}

void Application::setStatusBarStyle(int style, bool) {
    if (!viewControllerBasedStatusBarAppearance())
        applyStatusBar(m_statusBarHidden, style);
}

void Application::updateStatusBarAppearance() {
    if (!viewControllerBasedStatusBarAppearance())
        return;
    if (auto top = topFullScreenController())
        applyStatusBar(top->prefersStatusBarHidden(), top->preferredStatusBarStyle());
}

void Application::applyStatusBar(bool hidden, int style) {
    bool hiddenChanged = hidden != m_statusBarHidden;
    bool styleChanged = style != m_statusBarStyle;
    // With nothing changed there is no log entry, no key change and no frame check.
    if (!hiddenChanged && !styleChanged)
        return;
    // Taken before the screen is updated, so the later comparison sees the old frame.
    Rect before = statusBarFrame();
    m_statusBarHidden = hidden;
    m_statusBarStyle = style;
    if (hiddenChanged)
        Screen::main().setStatusBarHidden(hidden);
    // Logs when visibility changes or when a visible bar changes style; restyling a hidden bar is
    // not logged.
    if (hiddenChanged || !hidden)
        logStatusBar(false);
    if (styleChanged)
        didChangeValueForKey("statusBarStyle", style);
    if (hiddenChanged)
        didChangeValueForKey("statusBarHidden", hidden);
    statusBarFrameMayHaveChanged(before);
}

Rect Application::statusBarFrame() const {
    return Screen::main().statusBarFrame();
}

void Application::statusBarFrameMayHaveChanged(Rect before, bool orientationChanged) {
    Rect after = statusBarFrame();
    if (after == before && !orientationChanged)
        return;
    // Below 7.0 a window lays its screens out in the application frame, which the bar shapes.
    if (!Device::current().systemVersionAtLeast("7.0") || orientationChanged)
        for (auto& window : m_windows)
            window->layoutScreens();
    // A change of orientation that keeps the same frame still lays windows out again but posts
    // nothing.
    if (after == before)
        return;
    foundation::NotificationCenter::defaultCenter().post(kApplicationDidChangeStatusBarFrameNotification,
                                                         after.toJson());
}

std::shared_ptr<ViewController> Application::topFullScreenController() const {
    if (!m_keyWindow)
        return nullptr;
    auto chain = m_keyWindow->presentationChain();
    return chain.empty() ? nullptr : chain.back();
}

int Application::supportedInterfaceOrientationsForWindow(Window* window) {
    // 30 sets bits 1 to 4, which are every orientation firstOrientationIn checks.
    return m_delegate ? m_delegate->applicationSupportedInterfaceOrientationsForWindow(*this, window) : 30;
}

namespace {
bool isInterfaceOrientation(int o) {
    // Only 1 to 4 are interface orientations; other device values never rotate the interface.
    return o >= 1 && o <= 4;
}
int firstOrientationIn(int mask) {
    // A mask of 24 (bits 3 and 4) gives 3. A mask with none of these bits falls back to 1.
    for (int o = 1; o <= 4; ++o)
        if (mask & (1 << o))
            return o;
    return 1;
}
} // namespace

void Application::adoptLaunchOrientation(ViewController& root, Window& window) {
    // With a mask of 24, a device at 4 keeps 4 and a device at 2 gets 3.
    int mask = root.supportedInterfaceOrientations() & supportedInterfaceOrientationsForWindow(&window);
    int device = Device::current().orientation();
    setInterfaceOrientation(
        isInterfaceOrientation(device) && (mask & (1 << device)) ? device : firstOrientationIn(mask));
}

void Application::deliverDeviceOrientation(int deviceOrientation) {
    // The device orientation is recorded even when the interface does not follow it.
    Device::current().setOrientation(deviceOrientation);
    if (!isInterfaceOrientation(deviceOrientation) || deviceOrientation == m_statusBarOrientation)
        return; // flat, unknown, or already there
    auto top = topFullScreenController();
    // A controller that declines autorotation keeps the current orientation.
    if (!top || !top->shouldAutorotate())
        return;
    int mask =
        top->supportedInterfaceOrientations() & supportedInterfaceOrientationsForWindow(m_keyWindow.get());
    if (mask & (1 << deviceOrientation))
        setInterfaceOrientation(deviceOrientation);
}

void Application::setInterfaceOrientation(int orientation) {
    if (orientation == m_statusBarOrientation)
        return;
    Rect before = statusBarFrame();
    m_statusBarOrientation = orientation;
    auto& screen = Screen::main();
    screen.setInterfaceOrientation(orientation);
    // Hands the screen no frame, replacing any frame that deliverStatusBarFrame set.
    screen.setStatusBarFrame(std::nullopt);
    logStatusBar(true);
    didChangeValueForKey("statusBarOrientation", orientation);
    // Passing true forces windows to lay out again even if the frame stays the same.
    statusBarFrameMayHaveChanged(before, true);
}

void Application::deliverStatusBarFrame(Rect frame) {
    Rect before = statusBarFrame();
    Screen::main().setStatusBarFrame(frame);
    statusBarFrameMayHaveChanged(before);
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
    // Observers of this notification get the hex token before the delegate does.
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
