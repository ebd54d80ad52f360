#include "Register.h"

void registerHelpDeskPlugin() {}
