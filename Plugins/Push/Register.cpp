/*
 * Registers PushPlugin with the shared class registry under its class name.
 */
#include "Register.h"

#include "PushPlugin.h"

#include <foundation/ClassRegistry.h>

void registerPushPlugin() {
    foundation::ClassRegistry::shared().registerClass<PushPlugin>("PushPlugin");
}
