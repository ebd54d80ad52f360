// Script lines that play the push service.

#include "Device.h"
#include "ScriptLine.h"

#include <kits/PushService.h>

namespace device {

namespace {

// Maps an answer name to its enum value, or to nothing for any other name.
std::optional<kits::PushService::Answer> answerNamed(const std::string& name) {
    using Answer = kits::PushService::Answer;
    if (name == "ok")
        return Answer::Ok;
    if (name == "failed")
        return Answer::Failed;
    if (name == "unreadable")
        return Answer::Unreadable;
    if (name == "silent")
        return Answer::Silent;
    return std::nullopt;
}

// {"answer":A,"latency":S}; a field left out takes the service's default.
std::string pushService(const nlohmann::json& v) {
    LineObject object("push-service", v, {"answer", "latency"});
    // These four names are the ones answerNamed knows, so an accepted answer maps to an enum value
    // below.
    auto answer = object.choice("answer", {"ok", "failed", "unreadable", "silent"});
    auto latency = object.seconds("latency");
    // A malformed field stops the line before the service's behaviour is replaced.
    if (!object.error().empty())
        return object.error();
    kits::PushService::Behaviour behaviour;
    // Only the fields given are written over a default Behaviour before it is handed to the
    // service.
    if (answer)
        behaviour.answer = *answerNamed(*answer);
    if (latency)
        behaviour.latency = *latency;
    kits::PushService::shared().setBehaviour(behaviour);
    return {};
}

} // namespace

void addPushCommands(CommandTable& table) {
    table["push-service"] = pushService;
}

} // namespace device
