/*
 * Clears the help-desk configuration's shared state and the chat manager's in one call.
 */
#include "HelpDesk.h"

#include "HelpDeskChatManager.h"
#include "HelpDeskConfig.h"

namespace kits {

void resetHelpDeskKit() {
    HelpDeskConfig::shared().reset();
    HelpDeskChatManager::shared().reset();
}

} // namespace kits
