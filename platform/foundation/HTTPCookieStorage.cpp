/*
 * Hands out one shared cookie store, held by a KeptInstance tied to ResetStep::Caches, and logs
 * each accept-policy change with the policy as its number.
 */
#include "HTTPCookieStorage.h"

#include "DeviceLog.h"
#include "PlatformReset.h"

namespace foundation {

HTTPCookieStorage& HTTPCookieStorage::sharedHTTPCookieStorage() {
    static KeptInstance<HTTPCookieStorage> storage(ResetStep::Caches);
    return *storage;
}

void HTTPCookieStorage::setCookieAcceptPolicy(AcceptPolicy policy) {
    m_policy = policy;
    DeviceLog::shared().emit(
        "kit", {{"kit", "system"}, {"op", "cookie-policy"}, {"args", {{"policy", int(policy)}}}});
}

} // namespace foundation
