/*
 * Declares the application delegate, which takes the application, alert-view and base-object roles
 * at once. The same instance answers launch, background, URL-open, notification, orientation and
 * memory events, and also handles taps on the alerts it shows. The window and the web view
 * controller are held as shared pointers with public accessors, so other code reaches the live
 * page through them. The JSON member is where the AppDelegate tests expect the last push payload
 * to end up.
 */
#pragma once

#include <Plugins/Shared/ServiceSettings.h>

#include <container/WebViewController.h>
#include <ui/AlertView.h>
#include <ui/ApplicationDelegate.h>
#include <ui/Window.h>

#include <foundation/Object.h>

#include <nlohmann/json.hpp>

#include <memory>

// The application delegate: prepares cookies and the URL cache, registers the chat and push
// services at launch, shows the page's window, and relays the platform's events.
class AppDelegate final : public foundation::Object,
                          public ui::ApplicationDelegate,
                          public ui::AlertViewDelegate {
public:
    AppDelegate();
    // main passes this same string to ui::applicationMain, so renaming the class means changing
    // both.
    std::string className() const override { return "AppDelegate"; }

    std::shared_ptr<ui::Window> window() const { return _window; }
    // Takes the pointer by value and moves it in, so the delegate shares ownership with whoever
    // passed it.
    void setWindow(std::shared_ptr<ui::Window> window) { _window = std::move(window); }
    std::shared_ptr<container::WebViewController> viewController() const { return _viewController; }
    void setViewController(std::shared_ptr<container::WebViewController> controller) {
        _viewController = std::move(controller);
    }
    const nlohmann::json& userInfo() const { return _userInfo; }
    // Takes the payload by value and moves it in, replacing the previous one whole.
    void setUserInfo(nlohmann::json userInfo) { _userInfo = std::move(userInfo); }

    bool applicationDidFinishLaunchingWithOptions(ui::Application& application,
                                                  const foundation::Value& launchOptions) override;
    void applicationDidEnterBackground(ui::Application& application) override;
    bool applicationOpenURLSourceApplicationAnnotation(ui::Application& application,
                                                       const std::optional<foundation::URL>& url,
                                                       const std::string& sourceApplication,
                                                       const foundation::Value& annotation) override;
    void applicationDidReceiveLocalNotification(ui::Application& application,
                                                const foundation::Value& notification) override;
    void
    applicationDidRegisterForRemoteNotificationsWithDeviceToken(ui::Application& application,
                                                                const foundation::Data& deviceToken) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(ui::Application& application,
                                                                     const foundation::Error& error) override;
    void applicationDidReceiveRemoteNotification(ui::Application& application,
                                                 const foundation::Value& userInfo) override;
    int applicationSupportedInterfaceOrientationsForWindow(ui::Application& application,
                                                           ui::Window* window) override;
    void applicationDidReceiveMemoryWarning(ui::Application& application) override;

    // The AppDelegate tests expect every tap to report the payload currently in userInfo, so with
    // two alerts open, both report the later push.
    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

    // The device token as text: its description without "<", ">" and blanks.
    static std::string tokenText(const foundation::Data& deviceToken);
    // The text a push payload asks to show, if any.
    static std::optional<std::string> alertText(const foundation::Value& payload);

private:
    // The AppDelegate tests expect launch to throw a BundleError that names the key when the
    // bundle's push key is absent.
    ServiceSettings m_settings;
    std::shared_ptr<ui::Window> _window;
    std::shared_ptr<container::WebViewController> _viewController;
    // Starts as an empty object, not null, so userInfo().empty() is true before any push and
    // lookups by key work.
    nlohmann::json _userInfo = nlohmann::json::object();
};
