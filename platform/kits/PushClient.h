#pragma once

#include "PushService.h"

#include <foundation/Error.h>
#include <foundation/Forward.h>
#include <foundation/Object.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace kits {

// The push-notification client. Once started it hooks the application's remote-notification
// registration, so it sees the device token and the registration error before the app's delegate.
//
// Tag and alias operations take their inputs as the app got them and a completion. The completion
// runs at most once, on the main thread: at once, before the operation returns and without a
// response object, when the tags or the alias are absent or unusable or there is no device token
// yet; otherwise on the main queue once the push service answers, with the response object when
// the answer could be read. The client holds a completion until it has run it (for a service that
// never answers: until the client dies), and holds nothing else of the caller.
class PushClient : public foundation::Object {
public:
    using TagsCompletion =
        std::function<void(const std::optional<foundation::Value>& response, std::int64_t remainingTags,
                           const std::optional<foundation::Error>& error)>;
    using AliasCompletion = std::function<void(const std::optional<foundation::Value>& response,
                                               const std::optional<foundation::Error>& error)>;

    static std::shared_ptr<PushClient> shared();

    std::string className() const override { return "PushClient"; }

    void startWithAppKey(const std::string& appKey, const foundation::Value& launchOptions);
    void registerForRemoteNotification();
    void setLogEnabled(bool on);
    void setAutoNotification(bool on);
    void handleRemoteNotification(const foundation::Value& payload);
    void trackNotificationClick(const foundation::Value& payload);

    // Tags: one text, or a list of texts. An alias type that is absent or empty means "NONE".
    void addTags(const foundation::Value& tags, TagsCompletion completion);
    void removeTags(const foundation::Value& tags, TagsCompletion completion);
    void removeAllTags(TagsCompletion completion);
    void addAlias(const foundation::Value& alias, const foundation::Value& type, AliasCompletion completion);
    void setAlias(const foundation::Value& alias, const foundation::Value& type, AliasCompletion completion);
    void removeAlias(const foundation::Value& alias, const foundation::Value& type,
                     AliasCompletion completion);

    bool isStarted() const { return m_started; }
    const std::optional<std::string>& deviceToken() const { return m_token; } // hex digits, no blanks
    bool autoNotification() const { return m_autoNotification; }

private:
    // Held as given, not wrapped: one may wait for each request in flight.
    using Completion = std::variant<TagsCompletion, AliasCompletion>;
    struct Pending {
        PushService::Request request;
        PushService::Answer answer;
        Completion completion;
    };

    void sendTags(PushService::Operation operation, const std::string& op, const foundation::Value& tags,
                  TagsCompletion completion);
    void sendAlias(PushService::Operation operation, const std::string& op, const foundation::Value& alias,
                   const foundation::Value& type, AliasCompletion completion);
    static void finish(const Completion& completion, const PushService::Reply& reply);
    void send(PushService::Request request, Completion completion);
    void answer(std::uint64_t requestId);

    std::map<std::uint64_t, Pending> m_pending;
    std::uint64_t m_nextRequestId{1};
    bool m_started{false};
    std::string m_appKey;
    bool m_logging{false};
    bool m_autoNotification{true};
    std::optional<std::string> m_token;
};

} // namespace kits
