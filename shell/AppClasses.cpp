/*
 * Registers the delegate class under its name with the class registry, then calls each plug-in's
 * register function in turn.
 */
#include "AppClasses.h"

#include "AppDelegate.h"

#include <Plugins/Analytics/Register.h>
#include <Plugins/CustomerChat/Register.h>
#include <Plugins/HelpDesk/Register.h>
#include <Plugins/Push/Register.h>
#include <Plugins/SplashScreen/Register.h>
#include <Plugins/StatusBar/Register.h>

#include <foundation/ClassRegistry.h>

void registerAppClasses() {
    foundation::ClassRegistry::shared().registerClass<AppDelegate>("AppDelegate");
    registerCustomerChatPlugin();
    registerHelpDeskPlugin();
    registerPushPlugin();
    registerAnalyticsPlugin();
    registerSplashScreenPlugin();
    registerStatusBarPlugin();
}
