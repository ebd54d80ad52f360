#include "SharedKits.h"

#include "ChatKit.h"
#include "HelpDesk.h"
#include "PushClient.h"

namespace kits {

void resetSharedKits() {
    ChatKit::shared().reset();
    PushClient::resetShared();
    resetHelpDeskKit();
}

} // namespace kits
