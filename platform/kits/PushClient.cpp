#include "PushClient.h"

#include "KitLog.h"

#include <ui/Application.h>

#include <foundation/MainQueue.h>
#include <foundation/NotificationCenter.h>
#include <foundation/PlatformReset.h>

namespace kits {

namespace {

std::shared_ptr<PushClient>& sharedSlot() {
    static foundation::KeptInstance<std::shared_ptr<PushClient>> client(foundation::ResetStep::Kits);
    return *client;
}

constexpr const char* kNoAliasType = "NONE";
constexpr long kNoTokenCode = 1001;
constexpr long kUnusableTagsCode = 1002;
constexpr long kUnusableAliasCode = 1003;

bool isUsableText(const foundation::Value& value) {
    return value.is_string() && !value.get_ref<const std::string&>().empty();
}

// One text, or a non-empty list of texts; nothing else names tags.
std::optional<std::vector<std::string>> tagList(const foundation::Value& tags) {
    if (isUsableText(tags))
        return std::vector<std::string>{tags.get<std::string>()};
    if (!tags.is_array() || tags.empty())
        return std::nullopt;
    std::vector<std::string> list;
    for (auto& tag : tags) {
        if (!isUsableText(tag))
            return std::nullopt;
        list.push_back(tag.get<std::string>());
    }
    return list;
}

PushService::Reply failure(long code, const std::string& description) {
    return {std::nullopt, 0, foundation::Error{"push", code, description}};
}

} // namespace

std::shared_ptr<PushClient> PushClient::shared() {
    auto& client = sharedSlot();
    if (!client)
        client = std::make_shared<PushClient>();
    return client;
}

void PushClient::startWithAppKey(const std::string& appKey, const foundation::Value& launchOptions) {
    m_appKey = appKey;
    logKit("push", "start", {{"appKey", appKey}, {"launchOptions", launchOptions}});
    if (m_started)
        return;
    m_started = true;
    auto& center = foundation::NotificationCenter::defaultCenter();
    std::weak_ptr<PushClient> weak = std::static_pointer_cast<PushClient>(shared_from_this());
    center.addObserver(shared_from_this(), ui::kRemoteNotificationTokenReceived, [weak](auto& note) {
        auto self = weak.lock();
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

void PushClient::finish(const Completion& completion, const PushService::Reply& reply) {
    if (auto* tags = std::get_if<TagsCompletion>(&completion)) {
        if (*tags)
            (*tags)(reply.response, reply.tagCount, reply.error);
    } else if (auto& alias = std::get<AliasCompletion>(completion)) {
        alias(reply.response, reply.error);
    }
}

void PushClient::removeAllTags(TagsCompletion completion) {
    logKit("push", "remove-all-tags");
    send({PushService::Operation::RemoveAllTags}, std::move(completion));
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

void PushClient::sendTags(PushService::Operation operation, const std::string& op,
                          const foundation::Value& tags, TagsCompletion completion) {
    logKit("push", op, "tag", tags);
    auto list = tagList(tags);
    if (!list)
        return finish(completion, failure(kUnusableTagsCode, "the tags are absent or not texts"));
    PushService::Request request{operation};
    request.tags = std::move(*list);
    send(std::move(request), std::move(completion));
}

void PushClient::sendAlias(PushService::Operation operation, const std::string& op,
                           const foundation::Value& alias, const foundation::Value& type,
                           AliasCompletion completion) {
    logKit("push", op, {{"alias", alias}, {"type", type}});
    if (!isUsableText(alias))
        return finish(completion, failure(kUnusableAliasCode, "the alias is absent, empty or not a text"));
    PushService::Request request{operation};
    request.alias = alias.get<std::string>();
    request.type = isUsableText(type) ? type.get<std::string>() : kNoAliasType;
    send(std::move(request), std::move(completion));
}

void PushClient::send(PushService::Request request, Completion completion) {
    if (!m_token || m_token->empty())
        return finish(completion, failure(kNoTokenCode, "the device has no push token yet"));
    request.token = *m_token;
    auto behaviour = PushService::shared().behaviour();
    auto requestId = m_nextRequestId++;
    // Ids only grow, so each goes at the end.
    m_pending.emplace_hint(m_pending.end(), requestId,
                           Pending{std::move(request), behaviour.answer, std::move(completion)});
    if (behaviour.answer == PushService::Answer::Silent)
        return;
    std::weak_ptr<PushClient> weak = std::static_pointer_cast<PushClient>(shared_from_this());
    foundation::MainQueue::shared().afterSeconds(behaviour.latency, [weak, requestId] {
        if (auto self = weak.lock())
            self->answer(requestId);
    });
}

void PushClient::answer(std::uint64_t requestId) {
    auto it = m_pending.find(requestId);
    if (it == m_pending.end())
        return;
    // Let go of the completion before running it, so it runs once and whatever it holds is freed.
    auto pending = std::move(it->second);
    m_pending.erase(it);
    finish(pending.completion, PushService::shared().serve(pending.request, pending.answer));
}

} // namespace kits
