/*
 * setUp overwrites the five service fields together, so an absent argument clears its field; the
 * user name and the phone stay untouched.
 */
#include "HelpDeskUser.h"

namespace kits {

void HelpDeskUser::setUp(std::optional<std::string> host, std::optional<std::string> appId,
                         std::optional<std::string> email, std::optional<std::string> appName,
                         std::optional<std::string> deviceToken) {
    m_host = std::move(host);
    m_appId = std::move(appId);
    m_email = std::move(email);
    m_appName = std::move(appName);
    m_deviceToken = std::move(deviceToken);
}

} // namespace kits
