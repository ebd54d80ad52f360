/*
 * Two reference readers that turn a benchmark script line into the log lines the device writes for
 * it. Floor parses each line into a tree and builds ordered objects to dump. EventFloor receives
 * the parser's events, keeps the call's parts in members, and writes the text by hand. Both carry
 * state from line to line: the clock moved by advance lines, whether a token has arrived, and
 * whether and how late the push service answers. Call lines hold the list [id, service, action,
 * arguments] that benchCallLine writes.
 */
#include "Floor.h"

#include <fmt/format.h>

#include <utility>

using Json = nlohmann::json;
using Line = nlohmann::ordered_json;

std::string benchCallLine(const BenchCall& call, long long n) {
    // The doubled braces are fmt's literal braces. For example, call 3 of page-start gives
    // {"call":["c3","AnalyticsPlugin","pageStart",["home"]]}.
    return fmt::format(R"({{"call":["c{}","{}","{}",{}]}})", n, call.service, call.action, call.arguments);
}

void Floor::write(const Line& line, std::string& out) const {
    // Dumped compact with no indentation, non-ASCII text left as it is, and invalid UTF-8 replaced
    // rather than thrown on; each object becomes one newline-ended line.
    out += line.dump(-1, ' ', false, Json::error_handler_t::replace);
    out += '\n';
}

void Floor::run(std::string_view text, std::string& out) {
    // Each line is an object with one key naming its kind, and only that first key is read.
    auto line = Json::parse(text);
    // The iterator is kept: what it points at, key and value, lives in it.
    auto item = line.items().begin();
    const std::string& key = item.key();
    auto& value = item.value();
    if (key == "call")
        call(value, out);
    else if (key == "token")
        m_token = true;
    else if (key == "advance")
        m_now += value.get<long long>();
    else if (key == "push-service") {
        // Each push-service line resets both fields: answer defaults to "ok", which answers, and
        // latency defaults to 0.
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
    // ordered_json keeps keys in insertion order, so every line starts with t and then ev.
    auto line = [&](const char* ev) {
        Line line;
        line["t"] = m_now;
        line["ev"] = ev;
        return line;
    };
    auto result = [&](int status, Json message, long long t) {
        auto answer = line("result");
        // Reassigning t keeps its first place and changes only its value, here the answer's time.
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
        // addTag always writes the kit line. Then: without a token, status 9 at the current time;
        // with a token and an answering service, status 1 after the latency; with a silent
        // service, no result line at all.
        if (!m_token)
            result(9, nullptr, m_now);
        else if (m_pushServiceAnswers)
            result(1, nullptr, m_now + m_latency);
    } else {
        // For example, kf.nothing gives status 9 with the message "unknown action: kf.nothing".
        result(9, "unknown action: " + service + "." + action, m_now);
    }
}

namespace {
// A text as the log writes it: the reader has checked its UTF-8 already.
void escape(std::string& out, std::string_view text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x20 up are copied, UTF-8 continuation bytes included, since they read as
        // unsigned. Quote, backslash and control bytes are escaped.
        if (byte >= 0x20 && c != '"' && c != '\\') {
            out += c;
            continue;
        }
        out += '\\';
        switch (c) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '\b':
            out += 'b';
            break;
        case '\f':
            out += 'f';
            break;
        case '\n':
            out += 'n';
            break;
        case '\r':
            out += 'r';
            break;
        case '\t':
            out += 't';
            break;
        default:
            out += fmt::format("u{:04x}", byte);
        }
    }
}
void quote(std::string& out, std::string_view text) {
    out += '"';
    escape(out, text);
    out += '"';
}
} // namespace

void EventFloor::run(std::string_view text, std::string& out) {
    // Only the position state is reset for each line; the clock, token and push-service state
    // carry over, as they do in Floor.
    m_depth = 0;
    m_index = -1;
    m_hasId = false;
    m_line.clear();
    m_argument.clear();
    Json::sax_parse(text.begin(), text.end(), this);
    if (m_line == "call")
        call(out);
}

void EventFloor::scalar() {
    // Each element of the call's list bumps the index as it starts: id 0, service 1, action 2,
    // arguments 3.
    if (m_depth == 2 && m_line == "call")
        ++m_index;
}
bool EventFloor::null() {
    scalar();
    return true;
}
bool EventFloor::boolean(bool) {
    scalar();
    return true;
}
bool EventFloor::number_integer(Json::number_integer_t value) {
    scalar();
    m_number = value;
    // {"advance":5} delivers 5 at depth 1 and moves the clock by 5.
    if (m_depth == 1 && m_line == "advance")
        m_now += value;
    return true;
}
bool EventFloor::number_unsigned(Json::number_unsigned_t value) {
    // Unsigned and floating numbers go the integer way, so they share the advance and latency
    // handling.
    return number_integer(Json::number_integer_t(value));
}
bool EventFloor::number_float(Json::number_float_t value, const std::string&) {
    return number_integer(Json::number_integer_t(value));
}
bool EventFloor::string(std::string& value) {
    scalar();
    if (m_line == "call") {
        // Tracing {"call":["c3","PushPlugin","addTag",[{"tag":"vip"}]]}: "c3" arrives at depth 2
        // with index 0, the service and action at indices 1 and 2, and "vip" at depth 4 is the
        // first text past depth 2.
        if (m_depth == 2 && m_index == 0) {
            m_hasId = true;
            m_id = value;
        } else if (m_depth == 2 && m_index == 1) {
            m_service = value;
        } else if (m_depth == 2 && m_index == 2) {
            m_action = value;
        } else if (m_depth >= 3 && m_argument.empty()) {
            m_argument = value; // the first text of the arguments: the page or the tag
        }
    } else if (m_line == "token") {
        m_token = true;
    } else if (m_line == "push-service" && m_key == "answer") {
        // m_key holds the last key read, so only the text under answer decides whether the service
        // answers.
        m_pushServiceAnswers = value != "silent";
    }
    return true;
}
bool EventFloor::start_object(std::size_t) {
    scalar();
    ++m_depth;
    return true;
}
bool EventFloor::end_object() {
    // Closing the push-service object returns the depth to 1. The latency is the last number read
    // inside that object, or 0 as reset by key, so
    // {"push-service":{"answer":"silent","latency":3}} gives latency 3 and a silent service.
    if (--m_depth == 1 && m_line == "push-service")
        m_latency = m_number;
    return true;
}
bool EventFloor::start_array(std::size_t) {
    scalar();
    ++m_depth;
    return true;
}
bool EventFloor::end_array() {
    --m_depth;
    return true;
}
bool EventFloor::key(std::string& key) {
    if (m_depth == 1) {
        // A depth-1 key names the line; the push-service default set here matches Floor's default
        // value.
        m_line = key;
        m_number = 0;
        if (key == "push-service")
            m_pushServiceAnswers = true;
    }
    m_key = key;
    return true;
}

void EventFloor::head(std::string& out, long long t, const char* ev) const {
    // Writes the opening of an object without its closing brace; each caller appends its own
    // fields and the closing "}" and newline.
    out += "{\"t\":";
    out += std::to_string(t);
    out += ",\"ev\":\"";
    out += ev;
    out += '"';
}

void EventFloor::call(std::string& out) {
    auto result = [&](int status, const char* message, long long t) {
        head(out, t, "result");
        out += ",\"id\":";
        quote(out, m_id);
        out += ",\"status\":";
        // The status is written as a single character, so it must be one digit, as 1 and 9 are.
        out += char('0' + status);
        out += ",\"message\":";
        // The only message is the unknown-action one, built as the prefix plus the escaped
        // service, a dot and the escaped action, giving the same text as Floor.
        if (message) {
            out += '"';
            out += message;
            escape(out, m_service);
            out += '.';
            escape(out, m_action);
            out += '"';
        } else {
            out += "null";
        }
        out += ",\"keep\":false}\n";
    };
    auto kit = [&](const char* kit, const char* op, const char* key) {
        head(out, m_now, "kit");
        out += ",\"kit\":\"";
        out += kit;
        out += "\",\"op\":\"";
        out += op;
        out += "\",\"args\":{\"";
        out += key;
        out += "\":";
        // The first text found in the arguments, written quoted.
        quote(out, m_argument);
        out += "}}\n";
    };
    // The same four cases as in Floor::call, written by hand; the benchmark compares both outputs
    // with what the device writes.
    if (m_service == "cycPlugin" && m_action == "backUnreadCount") {
        head(out, m_now, "js");
        out += ",\"script\":\"kfgetunreadcount(0)\"}\n";
    } else if (m_service == "AnalyticsPlugin" && m_action == "pageStart") {
        kit("analytics", "page-begin", "page");
    } else if (m_service == "PushPlugin" && m_action == "addTag") {
        kit("push", "add-tag", "tag");
        if (!m_token)
            result(9, nullptr, m_now);
        else if (m_pushServiceAnswers)
            result(1, nullptr, m_now + m_latency);
    } else {
        result(9, "unknown action: ", m_now);
    }
}
