/*
 * Runs the push client. It records the device token from notifications, checks tag and alias
 * requests, and queues accepted ones as waiting entries that the simulated push service answers on
 * the main queue after its latency. Requests with the same delay share a lane; only the front of a
 * lane is scheduled, so they complete in the order they were sent. Entries with a silent answer
 * are kept but never scheduled.
 */
#include "PushClient.h"

#include "KitLog.h"

#include <ui/Application.h>

#include <cstring>

#include <foundation/DeviceLog.h>
#include <foundation/MainQueue.h>
#include <foundation/NotificationCenter.h>
#include <foundation/PlatformReset.h>

namespace kits {

namespace {

// The shared pointer itself lives in a KeptInstance on the Kits reset step; shared() fills it on
// first use.
std::shared_ptr<PushClient>& sharedSlot() {
    static foundation::KeptInstance<std::shared_ptr<PushClient>> client(foundation::ResetStep::Kits);
    return *client;
}

constexpr const char* kNoAliasType = "NONE";
constexpr long kNoTokenCode = 1001;
constexpr long kUnusableTagsCode = 1002;
constexpr long kUnusableAliasCode = 1003;

// Only a non-empty JSON string counts; null, numbers and "" do not.
bool isUsableText(const foundation::Value& value) {
    return value.is_string() && !value.get_ref<const std::string&>().empty();
}

// One text, or a non-empty list of texts; nothing else names tags.
bool isTagList(const foundation::Value& tags) {
    // For example, "vip" and ["vip","new"] are tag lists, while [], ["vip",""] and ["vip",3] are
    // not.
    if (isUsableText(tags))
        return true;
    if (!tags.is_array() || tags.empty())
        return false;
    for (auto& tag : tags)
        if (!isUsableText(tag))
            return false;
    return true;
}

// A request's texts kept in one: each as its length (four bytes) and its bytes. A tag or two, or an
// alias with a short type, stay within the text itself.
void packText(std::string& out, const std::string& text) {
    // The length is copied in host byte order. "vip" packs to 7 bytes: 4 of length, then 3 of
    // text.
    auto length = std::uint32_t(text.size());
    out.append(reinterpret_cast<const char*>(&length), sizeof length);
    out += text;
}
std::vector<std::string> unpackTexts(std::string_view packed) {
    std::vector<std::string> texts;
    // Stops when fewer than four bytes remain, so an empty packed text gives no texts.
    while (packed.size() >= sizeof(std::uint32_t)) {
        std::uint32_t length;
        std::memcpy(&length, packed.data(), sizeof length);
        packed.remove_prefix(sizeof length);
        texts.emplace_back(packed.substr(0, length));
        packed.remove_prefix(length);
    }
    return texts;
}

// The answers of a request refused before it is sent, made once.
const PushService::Reply& failure(long code) {
    // These are function-local statics, so every refused request is answered with a reference to
    // the same reply.
    static const PushService::Reply noToken{
        std::nullopt, 0, foundation::Error{"push", kNoTokenCode, "the device has no push token yet"}};
    static const PushService::Reply unusableTags{
        std::nullopt, 0, foundation::Error{"push", kUnusableTagsCode, "the tags are absent or not texts"}};
    static const PushService::Reply unusableAlias{
        std::nullopt, 0,
        foundation::Error{"push", kUnusableAliasCode, "the alias is absent, empty or not a text"}};
    // Any code other than the token and tags codes gives the alias reply.
    return code == kNoTokenCode ? noToken : code == kUnusableTagsCode ? unusableTags : unusableAlias;
}

} // namespace

std::shared_ptr<PushClient> PushClient::shared() {
    auto& client = sharedSlot();
    // Made on the first call and kept in the slot; later calls share it.
    if (!client)
        client = std::make_shared<PushClient>();
    return client;
}

void PushClient::startWithAppKey(const std::string& appKey, const foundation::Value& launchOptions) {
    // The key is updated and logged on every call, but the observers are added only on the first.
    m_appKey = appKey;
    logKit("push", "start", {{"appKey", appKey}, {"launchOptions", launchOptions}});
    if (m_started)
        return;
    m_started = true;
    auto& center = foundation::NotificationCenter::defaultCenter();
    // The token observer captures only a weak pointer, and does nothing once the client is gone.
    std::weak_ptr<PushClient> weak = std::static_pointer_cast<PushClient>(shared_from_this());
    center.addObserver(shared_from_this(), ui::kRemoteNotificationTokenReceived, [weak](auto& note) {
        auto self = weak.lock();
        // A token that is not a string is ignored, leaving any earlier token in place.
        if (!self || !note.object.is_string())
            return;
        self->m_token = note.object.template get<std::string>();
        logKit("push", "token", {{"token", *self->m_token}});
    });
    center.addObserver(shared_from_this(), ui::kRemoteNotificationRegistrationFailed, [](auto& note) {
        logKit("push", "registration-error", {{"error", note.object}});
    });
}

void PushClient::registerForRemoteNotification() {
    logKit("push", "register");
    ui::Application::shared().registerForRemoteNotifications(1 | 2 | 4); // badge, sound, alert
}

void PushClient::setLogEnabled(bool on) {
    m_logging = on;
    logKit("push", "logging", {{"on", on}});
}

void PushClient::setAutoNotification(bool on) {
    m_autoNotification = on;
    logKit("push", "auto-alert", {{"on", on}});
}

void PushClient::handleRemoteNotification(const foundation::Value& payload) {
    logKit("push", "receive", {{"payload", payload}});
}

void PushClient::trackNotificationClick(const foundation::Value& payload) {
    logKit("push", "click", {{"payload", payload}});
}

void PushClient::addTags(const foundation::Value& tags, TagsCompletion completion) {
    sendTags(PushService::Operation::AddTags, "add-tag", tags, std::move(completion));
}

void PushClient::removeTags(const foundation::Value& tags, TagsCompletion completion) {
    sendTags(PushService::Operation::RemoveTags, "remove-tag", tags, std::move(completion));
}

void PushClient::finish(const TagsCompletion& completion, const PushService::Reply& reply) {
    // A missing completion is allowed; the reply is then dropped.
    if (completion)
        completion(reply.response, reply.tagCount, reply.error);
}

void PushClient::finish(const AliasCompletion& completion, const PushService::Reply& reply) {
    if (completion)
        completion(reply.response, reply.error);
}

void PushClient::finish(const Completion& completion, const PushService::Reply& reply) {
    // Calls the overload that matches the kind of completion the request was sent with.
    std::visit([&](auto& held) { finish(held, reply); }, completion);
}

void PushClient::removeAllTags(TagsCompletion completion) {
    logKit("push", "remove-all-tags");
    // Needs only a token. Its detail stays empty, so the request reaches the service with no tags.
    if (!hasToken())
        return finish(completion, failure(kNoTokenCode));
    send(PushService::Operation::RemoveAllTags, {}, std::move(completion));
}

void PushClient::addAlias(const foundation::Value& alias, const foundation::Value& type,
                          AliasCompletion completion) {
    sendAlias(PushService::Operation::AddAlias, "add-alias", alias, type, std::move(completion));
}

void PushClient::setAlias(const foundation::Value& alias, const foundation::Value& type,
                          AliasCompletion completion) {
    sendAlias(PushService::Operation::SetAlias, "set-alias", alias, type, std::move(completion));
}

void PushClient::removeAlias(const foundation::Value& alias, const foundation::Value& type,
                             AliasCompletion completion) {
    sendAlias(PushService::Operation::RemoveAlias, "remove-alias", alias, type, std::move(completion));
}

// What is refused is refused before anything of the request is made.
void PushClient::sendTags(PushService::Operation operation, const std::string& op,
                          const foundation::Value& tags, TagsCompletion completion) {
    // Logged before any check, so refused calls still appear in the log.
    logKit("push", op, "tag", tags);
    // Tags are checked before the token, so bad tags on a device without a token report the tags
    // code, 1002.
    if (!isTagList(tags))
        return finish(completion, failure(kUnusableTagsCode));
    if (!hasToken())
        return finish(completion, failure(kNoTokenCode));
    std::string detail;
    if (tags.is_string())
        packText(detail, tags.get_ref<const std::string&>());
    else
        for (auto& tag : tags)
            packText(detail, tag.get_ref<const std::string&>());
    send(operation, std::move(detail), std::move(completion));
}

void PushClient::sendAlias(PushService::Operation operation, const std::string& op,
                           const foundation::Value& alias, const foundation::Value& type,
                           AliasCompletion completion) {
    foundation::DeviceLog::shared()
        .line("kit")
        .text("kit", "push")
        .text("op", op)
        .open("args")
        .value("alias", alias)
        .value("type", type)
        .close();
    if (!isUsableText(alias))
        return finish(completion, failure(kUnusableAliasCode));
    if (!hasToken())
        return finish(completion, failure(kNoTokenCode));
    std::string detail;
    packText(detail, alias.get_ref<const std::string&>());
    // A missing or empty type is sent as kNoAliasType. The alias always packs first and the type
    // second, and request() depends on that order.
    packText(detail, isUsableText(type) ? type.get_ref<const std::string&>() : std::string(kNoAliasType));
    send(operation, std::move(detail), std::move(completion));
}

void PushClient::send(PushService::Operation operation, std::string detail, Completion completion) {
    // m_tokens holds one entry per run of equal tokens, and a waiting entry stores only its index.
    // Sends under the tokens a, a, b give the list [a, b]; a request sent under b keeps index 1
    // even if the token changes later.
    if (m_tokens.empty() || m_tokens.back() != *m_token)
        m_tokens.push_back(*m_token);
    auto behaviour = PushService::shared().behaviour();
    auto& queue = foundation::MainQueue::shared();
    // The answer's place on the main queue is fixed at sending time, from the service's latency.
    Waiting waiting{queue.placeAfterSeconds(behaviour.latency),
                    std::uint32_t(m_tokens.size() - 1),
                    operation,
                    behaviour.answer,
                    std::move(detail),
                    std::move(completion)};
    // Silent entries are never scheduled; they only add to waitingCount.
    if (behaviour.answer == PushService::Answer::Silent) {
        m_unanswered.push_back(std::move(waiting));
        return;
    }
    auto delay = foundation::MainQueue::delayOfSeconds(behaviour.latency);
    auto& lane = m_lanes[delay];
    lane.push_back(std::move(waiting));
    // Only a lane that was empty needs scheduling; otherwise answer() schedules the next entry
    // when the front one completes.
    if (lane.size() == 1)
        awaitAnswer(delay);
}

void PushClient::awaitAnswer(foundation::MainQueue::Nanoseconds delay) {
    std::weak_ptr<PushClient> weak = std::static_pointer_cast<PushClient>(shared_from_this());
    // The task holds a weak pointer, so a client released in the meantime just drops its pending
    // answers.
    foundation::MainQueue::shared().at(m_lanes[delay].front().place, [weak, delay] {
        if (auto self = weak.lock())
            self->answer(delay);
    });
}

PushService::Request PushClient::request(const Waiting& waiting) const {
    PushService::Request request{waiting.operation};
    // The token is the one current at send time, not the latest.
    request.token = m_tokens[waiting.token];
    auto texts = unpackTexts(waiting.detail);
    switch (waiting.operation) {
    case PushService::Operation::AddTags:
    case PushService::Operation::RemoveTags:
    case PushService::Operation::RemoveAllTags:
        request.tags = std::move(texts);
        break;
    case PushService::Operation::AddAlias:
    case PushService::Operation::SetAlias:
    case PushService::Operation::RemoveAlias:
        // at() throws if the detail holds fewer than two texts; sendAlias always packs two.
        request.alias = std::move(texts.at(0));
        request.type = std::move(texts.at(1));
        break;
    }
    return request;
}

void PushClient::answer(foundation::MainQueue::Nanoseconds delay) {
    auto lane = m_lanes.find(delay);
    if (lane == m_lanes.end() || lane->second.empty())
        return;
    // Let go of the completion before running it, so it runs once and whatever it holds is freed.
    auto waiting = std::move(lane->second.front());
    lane->second.pop_front();
    // The next entry is scheduled, or the lane erased, before the completion runs. A completion
    // that sends again with the same delay therefore starts a new lane or joins an already
    // scheduled one, and is never scheduled twice.
    if (lane->second.empty())
        m_lanes.erase(lane);
    else
        awaitAnswer(delay);
    auto self = shared_from_this(); // the completion may let go of the client
    // The service is asked only now, with the answer kind recorded at sending.
    finish(waiting.completion, PushService::shared().serve(request(waiting), waiting.answer));
}

std::size_t PushClient::waitingCount() const {
    std::size_t count = m_unanswered.size();
    for (auto& [delay, lane] : m_lanes)
        count += lane.size();
    return count;
}

} // namespace kits
