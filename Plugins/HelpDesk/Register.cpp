/*
 * Registers the help-desk plug-in kf under its class name.
 */
#include "Register.h"

#include "kf.h"

#include <foundation/ClassRegistry.h>

void registerHelpDeskPlugin() {
    foundation::ClassRegistry::shared().registerClass<kf>("kf");
}
