#include "HTTPCookieStorage.h"

#include "DeviceLog.h"

namespace foundation {

HTTPCookieStorage& HTTPCookieStorage::sharedHTTPCookieStorage() {
    static HTTPCookieStorage storage;
    return storage;
}

void HTTPCookieStorage::setCookieAcceptPolicy(AcceptPolicy policy) {
    m_policy = policy;
    DeviceLog::shared().emit(
        "kit", {{"kit", "system"}, {"op", "cookie-policy"}, {"args", {{"policy", int(policy)}}}});
}

} // namespace foundation
