/*
 * Makes SplashScreenPlugin creatable by name and installs its autorotation extension on the web
 * view controller class.
 */
#include "Register.h"

#include "SplashScreenExtension.h"
#include "SplashScreenPlugin.h"

#include <foundation/ClassRegistry.h>

void registerSplashScreenPlugin() {
    foundation::ClassRegistry::shared().registerClass<SplashScreenPlugin>("SplashScreenPlugin");
    installSplashScreenExtension();
}
