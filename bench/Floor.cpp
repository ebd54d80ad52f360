#include "Floor.h"

#include <fmt/format.h>

#include <utility>

using Json = nlohmann::json;
using Line = nlohmann::ordered_json;

std::string benchCallLine(const BenchCall& call, long long n) {
    return fmt::format(R"({{"call":["c{}","{}","{}",{}]}})", n, call.service, call.action, call.arguments);
}

void Floor::write(const Line& line, std::string& out) const {
    out += line.dump(-1, ' ', false, Json::error_handler_t::replace);
    out += '\n';
}

void Floor::run(std::string_view text, std::string& out) {
    auto line = Json::parse(text);
    auto& [key, value] = *line.items().begin();
    if (key == "call")
        call(value, out);
    else if (key == "token")
        m_token = true;
    else if (key == "advance")
        m_now += value.get<long long>();
    else if (key == "push-service") {
        m_pushServiceAnswers = value.value("answer", "ok") != "silent";
        m_latency = value.value("latency", 0LL);
    }
}

// Each line is built as the library builds objects most cheaply, key by key.
void Floor::call(const Json& call, std::string& out) {
    auto& id = call[0];
    auto& service = call[1].get_ref<const std::string&>();
    auto& action = call[2].get_ref<const std::string&>();
    auto& arguments = call[3];
    auto line = [&](const char* ev) {
        Line line;
        line["t"] = m_now;
        line["ev"] = ev;
        return line;
    };
    auto result = [&](int status, Json message, long long t) {
        auto answer = line("result");
        answer["t"] = t;
        answer["id"] = id;
        answer["status"] = status;
        answer["message"] = std::move(message);
        answer["keep"] = false;
        write(answer, out);
    };
    auto kit = [&](const char* kit, const char* op, const char* key, const Json& value) {
        auto used = line("kit");
        used["kit"] = kit;
        used["op"] = op;
        used["args"][key] = value;
        write(used, out);
    };
    if (service == "cycPlugin" && action == "backUnreadCount") {
        auto script = line("js");
        script["script"] = "kfgetunreadcount(0)";
        write(script, out);
    } else if (service == "AnalyticsPlugin" && action == "pageStart") {
        kit("analytics", "page-begin", "page", arguments[0]);
    } else if (service == "PushPlugin" && action == "addTag") {
        kit("push", "add-tag", "tag", arguments[0]["tag"]);
        if (!m_token)
            result(9, nullptr, m_now);
        else if (m_pushServiceAnswers)
            result(1, nullptr, m_now + m_latency);
    } else {
        result(9, "unknown action: " + service + "." + action, m_now);
    }
}
