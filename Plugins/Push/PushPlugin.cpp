/*
 * Forwards the page's push tag and alias actions to the shared push client. Arguments are looked
 * up by key in the call's dictionary and passed on as they are. Each action's completion is built
 * from an Answer that keeps the plug-in alive and holds the callback id, so the page hears back
 * only when the client calls back.
 */
#include "PushPlugin.h"

#include <container/ResultRecord.h>
#include <kits/PushClient.h>

#include <foundation/Error.h>

namespace {

const foundation::Value& valueOf(const container::CallRecordPtr& command, const char* key) {
    // The value is static so the reference returned for a missing key stays valid; callers get
    // this default value rather than an error.
    static const foundation::Value absent;
    auto& arguments = command->dictionaryArgument();
    auto it = arguments.find(key);
    return it == arguments.end() ? absent : *it;
}

kits::PushClient::TagsCompletion tagsCompletion(PushPlugin::Answer answer) {
    // The sequence number and the error are ignored. The answer depends only on whether a response
    // came, so an error that arrives with a response still answers OK.
    return [answer = std::move(answer)](const std::optional<foundation::Value>& response, std::int64_t,
                                        const std::optional<foundation::Error>&) {
        answer(response.has_value());
    };
}

kits::PushClient::AliasCompletion aliasCompletion(PushPlugin::Answer answer) {
    return [answer = std::move(answer)](const std::optional<foundation::Value>& response,
                                        const std::optional<foundation::Error>&) {
        answer(response.has_value());
    };
}

} // namespace

PushPlugin::PushPlugin() {
    addAction("addTag", &PushPlugin::addTag);
    addAction("removeTag", &PushPlugin::removeTag);
    addAction("removeAllTags", &PushPlugin::removeAllTags);
    addAction("addAlias", &PushPlugin::addAlias);
    addAction("setAlias", &PushPlugin::setAlias);
    addAction("removeAlias", &PushPlugin::removeAlias);
}

void PushPlugin::addTag(const container::CallRecordPtr& command) {
    kits::PushClient::shared()->addTags(valueOf(command, "tag"), tagsCompletion(answering(command)));
}

void PushPlugin::removeTag(const container::CallRecordPtr& command) {
    kits::PushClient::shared()->removeTags(valueOf(command, "tag"), tagsCompletion(answering(command)));
}

void PushPlugin::removeAllTags(const container::CallRecordPtr& command) {
    kits::PushClient::shared()->removeAllTags(tagsCompletion(answering(command)));
}

void PushPlugin::addAlias(const container::CallRecordPtr& command) {
    kits::PushClient::shared()->addAlias(valueOf(command, "value"), valueOf(command, "type"),
                                         aliasCompletion(answering(command)));
}

void PushPlugin::setAlias(const container::CallRecordPtr& command) {
    kits::PushClient::shared()->setAlias(valueOf(command, "value"), valueOf(command, "type"),
                                         aliasCompletion(answering(command)));
}

void PushPlugin::removeAlias(const container::CallRecordPtr& command) {
    kits::PushClient::shared()->removeAlias(valueOf(command, "value"), valueOf(command, "type"),
                                            aliasCompletion(answering(command)));
}

PushPlugin::Answer PushPlugin::answering(const container::CallRecordPtr& command) {
    // The strong pointer keeps the plug-in alive until the client answers; a call with no callback
    // id stores an empty id.
    return {foundation::strong(this), command->callbackId().value_or(std::string())};
}

void PushPlugin::Answer::operator()(bool hasResponse) const {
    auto status = hasResponse ? container::ResultRecord::OK : container::ResultRecord::Error;
    // The id is sent as a present optional, even when it is empty.
    plugin->sendResult(container::ResultRecord::withStatus(status), std::optional<std::string>(callbackId));
}
