// Script lines that play the help-desk service.

#include "Device.h"

#include <kits/HelpDeskChatManager.h>
#include <kits/HelpDeskConfig.h>

#include <cmath>

namespace device {

namespace {

std::string helpDeskService(const nlohmann::json& v) {
    constexpr const char* usage = "help-desk-service takes {\"answer\":\"ok\"|\"error\"|\"network\", "
                                  "\"message\":TEXT, \"latency\":SECONDS}";
    if (!v.is_object())
        return usage;
    kits::HelpDeskServiceAnswer answer;
    for (auto& [key, value] : v.items()) {
        if (key == "answer") {
            using Kind = kits::HelpDeskServiceAnswer::Kind;
            if (value == "ok")
                answer.kind = Kind::Ok;
            else if (value == "error")
                answer.kind = Kind::Error;
            else if (value == "network")
                answer.kind = Kind::Network;
            else
                return usage;
        } else if (key == "message" && value.is_string()) {
            answer.message = value.get<std::string>();
        } else if (key == "latency" && value.is_number() && value.get<double>() >= 0 &&
                   std::isfinite(value.get<double>())) {
            answer.latency = value.get<double>();
        } else {
            return usage;
        }
    }
    kits::HelpDeskConfig::shared().setServiceAnswer(answer);
    return {};
}

std::string helpDesk(const nlohmann::json& v) {
    if (v != "no-agent")
        return "help-desk takes \"no-agent\"";
    kits::HelpDeskChatManager::shared().noAgentOnline();
    return {};
}

} // namespace

void addHelpDeskCommands(CommandTable& table) {
    table["help-desk-service"] = helpDeskService;
    table["help-desk"] = helpDesk;
}

} // namespace device
