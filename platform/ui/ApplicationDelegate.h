/*
 * Declares the delegate interface through which the application hands its life-cycle and outside
 * events to the app. Every hook has a default body, so a delegate overrides only the ones it
 * needs. Each hook gets the application by reference. The launch and open-URL hooks answer with a
 * bool, and the orientation hook answers with the orientations allowed in a window.
 */
#pragma once

#include <foundation/Data.h>
#include <foundation/Error.h>
#include <foundation/Forward.h>
#include <foundation/URL.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace ui {

// Forward declarations are enough here, because the hooks take these types only by reference or
// pointer.
class Application;
class Window;

// The application delegate role: the platform's life-cycle events, each on the main thread.
class ApplicationDelegate {
public:
    // Lets a derived delegate be destroyed through an ApplicationDelegate pointer.
    virtual ~ApplicationDelegate() = default;

    // By default the launch is accepted.
    virtual bool applicationDidFinishLaunchingWithOptions(Application& application,
                                                          const foundation::Value& launchOptions) {
        return true;
    }
    virtual void applicationDidEnterBackground(Application& application) {}
    // By default the URL is reported as not handled.
    virtual bool applicationOpenURLSourceApplicationAnnotation(Application& application,
                                                               const std::optional<foundation::URL>& url,
                                                               const std::string& sourceApplication,
                                                               const foundation::Value& annotation) {
        return false;
    }
    virtual void applicationDidReceiveLocalNotification(Application& application,
                                                        const foundation::Value& notification) {}
    virtual void
    applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application& application,
                                                                const foundation::Data& deviceToken) {}
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(Application& application,
                                                                             const foundation::Error& error) {
    }
    virtual void applicationDidReceiveRemoteNotification(Application& application,
                                                         const foundation::Value& userInfo) {}
    // This default is what the application takes as the orientations the app allows in a window
    // when the delegate does not override it.
    virtual int applicationSupportedInterfaceOrientationsForWindow(Application& application, Window* window) {
        return 30;
    }
    virtual void applicationDidReceiveMemoryWarning(Application& application) {}
};

} // namespace ui
