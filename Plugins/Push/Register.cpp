#include "Register.h"

void registerPushPlugin() {}
