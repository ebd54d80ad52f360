#include "HTTPCookieStorage.h"

#include "DeviceLog.h"
#include "PlatformReset.h"

namespace foundation {

HTTPCookieStorage& HTTPCookieStorage::sharedHTTPCookieStorage() {
    static HTTPCookieStorage storage;
    static const bool registered =
        (registerReset(ResetStep::Caches, [] { storage = HTTPCookieStorage(); }), true);
    (void)registered;
    return storage;
}

void HTTPCookieStorage::setCookieAcceptPolicy(AcceptPolicy policy) {
    m_policy = policy;
    DeviceLog::shared().emit(
        "kit", {{"kit", "system"}, {"op", "cookie-policy"}, {"args", {{"policy", int(policy)}}}});
}

} // namespace foundation
