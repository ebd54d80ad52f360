#include "Register.h"

void registerCustomerChatPlugin() {}
