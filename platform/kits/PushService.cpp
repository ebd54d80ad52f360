/*
 * Simulated push service for tag and alias requests. serve finds or creates the record for the
 * request's token, carries out the request only when the answer kind is Ok, and builds a reply
 * that holds a response object, an error or both, along with the device's tag count afterwards.
 * tags and aliases read records back without creating them, and return one shared empty set for an
 * unknown token or type.
 */
#include "PushService.h"
#include <foundation/PlatformReset.h>

namespace kits {

namespace {
// A refused request carries this code twice: in its error and in the response's code field.
constexpr long kRefusedCode = 4001;
// Replies with this code carry only the error and no response object.
constexpr long kUnreadableCode = -1016;

// Built key by key: from a list of pairs the library makes each pair an array first, and there
// is an answer per request.
foundation::Value response(long code, const std::string& message) {
    foundation::Value value;
    value["code"] = code;
    value["message"] = message;
    return value;
}
} // namespace

PushService& PushService::shared() {
    static foundation::KeptInstance<PushService> service(foundation::ResetStep::Kits);
    return *service;
}

PushService::Reply PushService::serve(const Request& request, Answer answer) {
    // operator[] creates an empty record for a token seen for the first time, so even a refused
    // request leaves a record behind, and its tag count reads 0.
    auto& device = m_devices[request.token];
    Reply reply;
    switch (answer) {
    case Answer::Ok:
        apply(device, request);
        reply.response = response(0, "ok");
        break;
    case Answer::Failed:
        reply.error = foundation::Error{"push", kRefusedCode, "the push service refused the request"};
        reply.response = response(kRefusedCode, reply.error->localizedDescription);
        break;
    case Answer::Unreadable:
    // Silent is handled like Unreadable: an error and no response object.
    case Answer::Silent:
        reply.error = foundation::Error{"push", kUnreadableCode, "the push service's answer cannot be read"};
        break;
    }
    // The count is read after apply. An Ok AddTags of a and b on a device that holds a reports 2,
    // and a refused request reports the count unchanged.
    reply.tagCount = std::int64_t(device.tags.size());
    return reply;
}

void PushService::apply(DeviceRecord& device, const Request& request) {
    switch (request.operation) {
    case Operation::AddTags:
        // The set ignores duplicates, so adding a tag the device already has leaves it unchanged.
        device.tags.insert(request.tags.begin(), request.tags.end());
        break;
    case Operation::RemoveTags:
        for (auto& tag : request.tags)
            device.tags.erase(tag);
        break;
    case Operation::RemoveAllTags:
        device.tags.clear();
        break;
    case Operation::AddAlias:
        // operator[] creates the type's set the first time it is used, and an alias that is
        // already present changes nothing.
        device.aliasesByType[request.type].insert(request.alias);
        break;
    case Operation::SetAlias:
        // Replaces every alias of this type with this one alias and leaves other types untouched.
        device.aliasesByType[request.type] = {request.alias};
        break;
    case Operation::RemoveAlias:
        // Erasing an absent alias does nothing, but operator[] still leaves an empty set for the
        // type.
        device.aliasesByType[request.type].erase(request.alias);
        break;
    }
}

const std::set<std::string>& PushService::tags(const std::string& token) const {
    // Lives for the whole program, so a reference to it can be returned for an unknown token.
    static const std::set<std::string> none;
    auto it = m_devices.find(token);
    return it == m_devices.end() ? none : it->second.tags;
}

const std::set<std::string>& PushService::aliases(const std::string& token, const std::string& type) const {
    static const std::set<std::string> none;
    auto device = m_devices.find(token);
    if (device == m_devices.end())
        return none;
    auto it = device->second.aliasesByType.find(type);
    return it == device->second.aliasesByType.end() ? none : it->second;
}

} // namespace kits
