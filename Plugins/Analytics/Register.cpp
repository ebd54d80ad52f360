/*
 * Registers AnalyticsPlugin with the shared class registry under the same name its className()
 * returns.
 */
#include "Register.h"

#include "AnalyticsPlugin.h"

#include <foundation/ClassRegistry.h>

void registerAnalyticsPlugin() {
    foundation::ClassRegistry::shared().registerClass<AnalyticsPlugin>("AnalyticsPlugin");
}
