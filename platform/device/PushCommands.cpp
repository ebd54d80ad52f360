// Script lines that play the push service.

#include "Device.h"

#include <kits/PushService.h>

#include <cmath>

namespace device {

namespace {

std::optional<kits::PushService::Answer> answerNamed(const nlohmann::json& name) {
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
    static const char* usage = "push-service takes {\"answer\":\"ok\"|\"failed\"|\"unreadable\"|\"silent\","
                               "\"latency\":S} with S a number of seconds, 0 or more";
    if (!v.is_object())
        return usage;
    kits::PushService::Behaviour behaviour;
    for (auto& [key, value] : v.items()) {
        if (key == "answer") {
            auto answer = answerNamed(value);
            if (!answer)
                return usage;
            behaviour.answer = *answer;
        } else if (key == "latency") {
            if (!value.is_number() || !(value.get<double>() >= 0) || !std::isfinite(value.get<double>()))
                return usage;
            behaviour.latency = value.get<double>();
        } else {
            return usage;
        }
    }
    kits::PushService::shared().setBehaviour(behaviour);
    return {};
}

} // namespace

void addPushCommands(CommandTable& table) {
    table["push-service"] = pushService;
}

} // namespace device
