/*
 * Fills the settings from the main bundle, one required key per field and in field order. A braced
 * list is evaluated left to right, so the first missing key in that order is the one reported.
 */
#include "ServiceSettings.h"

#include <foundation/Bundle.h>

ServiceSettings ServiceSettings::fromMainBundle() {
    auto& bundle = foundation::Bundle::main();
    return {
        bundle.requiredInfoString(kChatAppKeyInfoKey),
        bundle.requiredInfoString(kPushAppKeyInfoKey),
        bundle.requiredInfoString(kHelpDeskAppIdInfoKey),
        bundle.requiredInfoString(kHelpDeskHostInfoKey),
        bundle.requiredInfoString(kHelpDeskMailDomainInfoKey),
    };
}
