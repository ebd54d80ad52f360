#pragma once

#include <foundation/Forward.h>
#include <foundation/Object.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace kits {

// The push-notification client. Once started it hooks the application's remote-notification
// registration, so it sees the device token and the registration error before the app's delegate.
class PushClient : public foundation::Object {
public:
    static std::shared_ptr<PushClient> shared();
    static void resetShared();

    std::string className() const override { return "PushClient"; }

    void startWithAppKey(const std::string& appKey, const foundation::Value& launchOptions);
    void registerForRemoteNotification();
    void setLogEnabled(bool on);
    void setAutoNotification(bool on);
    void handleRemoteNotification(const foundation::Value& payload);
    void trackNotificationClick(const foundation::Value& payload);

    bool isStarted() const { return m_started; }
    const std::optional<std::string>& deviceToken() const { return m_token; } // hex digits, no blanks
    bool autoNotification() const { return m_autoNotification; }

private:
    bool m_started { false };
    std::string m_appKey;
    bool m_logging { false };
    bool m_autoNotification { true };
    std::optional<std::string> m_token;
};

} // namespace kits
