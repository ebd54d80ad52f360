/*
 * The application's delegate. Its constructor sets the cookie policy and the shared URL cache.
 * Launch registers the chat and push services and builds the window with the main controller.
 * Later callbacks update the badge, forward URLs, notifications and token results to the default
 * notification center under container names, and show an alert for a remote notification arriving
 * while the app is active, whose tap is reported to the push client.
 */
#include "AppDelegate.h"

#include "MainViewController.h"

#include <container/Notifications.h>
#include <kits/ChatKit.h>
#include <kits/ConversationManager.h>
#include <kits/PushClient.h>
#include <ui/Application.h>
#include <ui/Screen.h>

#include <foundation/HTTPCookieStorage.h>
#include <foundation/NotificationCenter.h>
#include <foundation/Strings.h>
#include <foundation/URLCache.h>

namespace {
constexpr const char* kAppDisplayName = "Vorsel";
// The memory capacity is 8 × 1024 × 1024 = 8,388,608 bytes, and the disk capacity is four times
// that.
constexpr long long kURLCacheMemoryCapacity = 8 * 1024 * 1024;
constexpr long long kURLCacheDiskCapacity = 32 * 1024 * 1024;
constexpr const char* kURLCacheDiskPath = "nsurlcache";
constexpr const char* kPushAlertTitle = "消息提示";
constexpr const char* kPushAlertButton = "确定";
constexpr int kAllInterfaceOrientations = 30;
} // namespace

// The settings come from the member initializer, so they are ready before any launch callback
// reads their keys.
AppDelegate::AppDelegate() : m_settings(ServiceSettings::fromMainBundle()) {
    foundation::HTTPCookieStorage::sharedHTTPCookieStorage().setCookieAcceptPolicy(
        foundation::HTTPCookieStorage::AcceptPolicy::Always);
    foundation::URLCache::setSharedURLCache(std::make_shared<foundation::URLCache>(
        kURLCacheMemoryCapacity, kURLCacheDiskCapacity, kURLCacheDiskPath));
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(ui::Application&,
                                                           const foundation::Value& launchOptions) {
    kits::ChatKit::shared().registerApp(m_settings.chatAppKey, kAppDisplayName);
    auto push = kits::PushClient::shared();
    push->startWithAppKey(m_settings.pushAppKey, launchOptions);
    push->registerForRemoteNotification();
    push->setLogEnabled(true);

    _window = ui::Window::create(ui::Screen::main().bounds());
    _window->setAutoresizesSubviews(true);
    _viewController = std::make_shared<MainViewController>();
    // The window is not visible yet, so this only records the root. makeKeyAndVisible then
    // installs its view.
    _window->setRootViewController(_viewController);
    _window->makeKeyAndVisible();
    return true;
}

void AppDelegate::applicationDidEnterBackground(ui::Application& application) {
    // On each move to the background, the icon badge is set to the total unread count.
    application.setApplicationIconBadgeNumber(
        kits::ChatKit::shared().conversationManager().totalUnreadCount());
}

bool AppDelegate::applicationOpenURLSourceApplicationAnnotation(ui::Application&,
                                                                const std::optional<foundation::URL>& url,
                                                                const std::string&,
                                                                const foundation::Value&) {
    // A missing URL posts nothing and reports false.
    if (!url)
        return false;
    foundation::NotificationCenter::defaultCenter().post(container::kOpenURLNotification,
                                                         url->absoluteString());
    return true;
}

void AppDelegate::applicationDidReceiveLocalNotification(ui::Application&,
                                                         const foundation::Value& notification) {
    foundation::NotificationCenter::defaultCenter().post(container::kLocalNotification, notification);
}

void AppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    ui::Application&, const foundation::Data& deviceToken) {
    foundation::NotificationCenter::defaultCenter().post(container::kRemoteNotificationToken,
                                                         tokenText(deviceToken));
}

void AppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(
    ui::Application&, const foundation::Error& error) {
    foundation::NotificationCenter::defaultCenter().post(container::kRemoteNotificationError,
                                                         error.toValue());
}

void AppDelegate::applicationDidReceiveRemoteNotification(ui::Application& application,
                                                          const foundation::Value& userInfo) {
    auto push = kits::PushClient::shared();
    // Automatic notification handling is turned off before the payload is handed over.
    push->setAutoNotification(false);
    push->handleRemoteNotification(userInfo);
    auto message = alertText(userInfo);
    // The payload is stored even when no alert is shown. A tap on an alert tracks whatever payload
    // arrived last.
    _userInfo = userInfo;
    if (application.applicationState() != ui::Application::State::Active)
        return;
    auto alert = std::make_shared<ui::AlertView>(kPushAlertTitle, message,
                                                 std::static_pointer_cast<AppDelegate>(shared_from_this()),
                                                 kPushAlertButton);
    alert->show();
}

int AppDelegate::applicationSupportedInterfaceOrientationsForWindow(ui::Application&, ui::Window*) {
    return kAllInterfaceOrientations;
}

void AppDelegate::applicationDidReceiveMemoryWarning(ui::Application&) {
    foundation::URLCache::sharedURLCache()->removeAllCachedResponses();
}

void AppDelegate::alertViewClickedButtonAtIndex(ui::AlertView&, int) {
    kits::PushClient::shared()->trackNotificationClick(_userInfo);
}

// Strips angle brackets and spaces from the description; for example, "<ab12 cd34>" becomes
// "ab12cd34".
std::string AppDelegate::tokenText(const foundation::Data& deviceToken) {
    auto text = deviceToken.description();
    text = foundation::replaceAll(text, "<", "");
    text = foundation::replaceAll(text, ">", "");
    return foundation::replaceAll(text, " ", "");
}

// Takes aps.alert when it is a string, or its body when it is an object. For example,
// {"aps":{"alert":{"body":"Hi"}}} gives "Hi". Any other shape gives no text.
std::optional<std::string> AppDelegate::alertText(const foundation::Value& payload) {
    if (!payload.is_object() || !payload.contains("aps") || !payload["aps"].is_object())
        return std::nullopt;
    auto& alert = payload["aps"];
    if (!alert.contains("alert"))
        return std::nullopt;
    auto& value = alert["alert"];
    if (value.is_string())
        return value.get<std::string>();
    // The structured form: show its body.
    if (value.is_object() && value.contains("body") && value["body"].is_string())
        return value["body"].get<std::string>();
    return std::nullopt;
}
