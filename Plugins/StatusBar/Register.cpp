/*
 * Makes StatusBarPlugin creatable by name and gives the web view controller class its status-bar
 * answers.
 */
#include "Register.h"

#include "StatusBarExtension.h"
#include "StatusBarPlugin.h"

#include <foundation/ClassRegistry.h>

void registerStatusBarPlugin() {
    foundation::ClassRegistry::shared().registerClass<StatusBarPlugin>("StatusBarPlugin");
    installStatusBarExtension();
}
