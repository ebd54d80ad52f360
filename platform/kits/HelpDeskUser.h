#pragma once

#include <optional>
#include <string>

namespace kits {

// A user of the help-desk service: made empty, named, then set up with where and how the app
// reaches the service. Absent values stay absent.
class HelpDeskUser {
public:
    const std::optional<std::string>& userName() const { return m_userName; }
    void setUserName(std::optional<std::string> name) { m_userName = std::move(name); }
    const std::optional<std::string>& phone() const { return m_phone; }
    void setPhone(std::optional<std::string> phone) { m_phone = std::move(phone); }

    // Sets everything but the user name (and the phone), which stay as they are.
    void setUp(std::optional<std::string> host, std::optional<std::string> appId,
               std::optional<std::string> email, std::optional<std::string> appName,
               std::optional<std::string> deviceToken);

    const std::optional<std::string>& host() const { return m_host; }
    const std::optional<std::string>& appId() const { return m_appId; }
    const std::optional<std::string>& email() const { return m_email; }
    const std::optional<std::string>& appName() const { return m_appName; }
    const std::optional<std::string>& deviceToken() const { return m_deviceToken; }

private:
    std::optional<std::string> m_userName;
    std::optional<std::string> m_phone;
    std::optional<std::string> m_host;
    std::optional<std::string> m_appId;
    std::optional<std::string> m_email;
    std::optional<std::string> m_appName;
    std::optional<std::string> m_deviceToken;
};

} // namespace kits
