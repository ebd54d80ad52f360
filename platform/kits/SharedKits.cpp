#include "SharedKits.h"

#include "ChatKit.h"
#include "PushClient.h"

namespace kits {

void resetSharedKits() {
    ChatKit::shared().reset();
    PushClient::resetShared();
}

} // namespace kits
