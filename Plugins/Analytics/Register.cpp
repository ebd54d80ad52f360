#include "Register.h"

void registerAnalyticsPlugin() {}
