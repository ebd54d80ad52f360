#pragma once

#include "Callback.h"
#include "PushService.h"

#include <foundation/Error.h>
#include <foundation/Forward.h>
#include <foundation/MainQueue.h>
#include <foundation/Object.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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
//
// A completion is kept within the client's record of its request when it is small (a page's answer
// is), so a request that waits costs one record of about a hundred bytes, and one refused at once
// costs nothing held.
class PushClient : public foundation::Object {
public:
    using TagsCompletion =
        Callback<void(const std::optional<foundation::Value>& response, std::int64_t remainingTags,
                      const std::optional<foundation::Error>& error)>;
    using AliasCompletion = Callback<void(const std::optional<foundation::Value>& response,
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

    // Requests that wait for the service's answer, all kinds together.
    std::size_t waitingCount() const;

private:
    using Completion = std::variant<TagsCompletion, AliasCompletion>;
    // A request waiting for its answer: what the service needs to serve it, and the completion.
    struct Waiting {
        foundation::MainQueue::Place place; // where its answer comes in the main queue's order
        std::uint32_t token;                // in m_tokens
        PushService::Operation operation;
        PushService::Answer answer; // the service's answer kind when it was sent
        std::string detail;         // the tags, or the alias and its type (packText)
        Completion completion;
    };
    // Requests answered after the same delay are answered in the order they were sent, so each
    // delay has a lane in that order with one main-queue item, for its first request; that item
    // runs exactly where one per request would have.
    using Lane = std::deque<Waiting>;

    void sendTags(PushService::Operation operation, const std::string& op, const foundation::Value& tags,
                  TagsCompletion completion);
    void sendAlias(PushService::Operation operation, const std::string& op, const foundation::Value& alias,
                   const foundation::Value& type, AliasCompletion completion);
    static void finish(const Completion& completion, const PushService::Reply& reply);
    static void finish(const TagsCompletion& completion, const PushService::Reply& reply);
    static void finish(const AliasCompletion& completion, const PushService::Reply& reply);
    bool hasToken() const { return m_token && !m_token->empty(); }
    // Sends a request the device has a token for (the callers refuse one it has not, before they
    // make anything of the request).
    void send(PushService::Operation operation, std::string detail, Completion completion);
    void awaitAnswer(foundation::MainQueue::Nanoseconds delay);
    void answer(foundation::MainQueue::Nanoseconds delay);
    PushService::Request request(const Waiting& waiting) const;

    std::map<foundation::MainQueue::Nanoseconds, Lane> m_lanes; // by delay
    Lane m_unanswered;                                          // sent to a service that stays silent
    std::vector<std::string> m_tokens;                          // each token requests were sent with
    bool m_started{false};
    std::string m_appKey;
    bool m_logging{false};
    bool m_autoNotification{true};
    std::optional<std::string> m_token;
};

} // namespace kits
