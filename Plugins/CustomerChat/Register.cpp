/*
 * Registers cycPlugin by its class name and installs the chat extension on web view controllers.
 */
#include "Register.h"

#include "ConversationDelegateExtension.h"
#include "cycPlugin.h"

#include <foundation/ClassRegistry.h>

void registerCustomerChatPlugin() {
    foundation::ClassRegistry::shared().registerClass<cycPlugin>("cycPlugin");
    installConversationDelegateExtension();
}
