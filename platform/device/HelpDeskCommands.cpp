// Script lines that play the help-desk service.

#include "Device.h"
#include "ScriptLine.h"

#include <kits/HelpDeskChatManager.h>
#include <kits/HelpDeskConfig.h>

namespace device {

namespace {

// {"answer":A,"message":M,"latency":S}; a field left out keeps the service's default.
std::string helpDeskService(const nlohmann::json& v) {
    LineObject object("help-desk-service", v, {"answer", "message", "latency"});
    // Each field is optional; when any field that is present is malformed, the object's error is
    // returned and the service keeps its answer.
    auto kind = object.choice("answer", {"ok", "error", "network"});
    auto message = object.text("message");
    auto latency = object.seconds("latency");
    if (!object.error().empty())
        return object.error();
    using Kind = kits::HelpDeskServiceAnswer::Kind;
    kits::HelpDeskServiceAnswer answer;
    if (kind)
        answer.kind = *kind == "ok" ? Kind::Ok : *kind == "error" ? Kind::Error : Kind::Network;
    if (message)
        answer.message = *message;
    if (latency)
        answer.latency = *latency;
    kits::HelpDeskConfig::shared().setServiceAnswer(answer);
    return {};
}

std::string helpDesk(const nlohmann::json& v) {
    // Only the exact text no-agent is accepted; it tells the chat manager that no agent is online.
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
