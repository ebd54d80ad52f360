/*
 * Resets each kit's shared state in a fixed order: chat, push client, push service, analytics,
 * then the help desk.
 */
#include "SharedKits.h"

#include "AnalyticsClient.h"
#include "ChatKit.h"
#include "HelpDesk.h"
#include "PushClient.h"
#include "PushService.h"

namespace kits {

void resetSharedKits() {
    ChatKit::shared().reset();
    PushClient::resetShared();
    PushService::shared().reset();
    AnalyticsClient::shared().reset();
    resetHelpDeskKit();
}

} // namespace kits
