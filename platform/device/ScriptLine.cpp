#include "ScriptLine.h"

#include <foundation/Limits.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace device {

namespace limits = foundation::limits;
using Json = nlohmann::json;

ScriptLine parseScriptLine(std::string_view text) {
    if (auto nul = text.find('\0'); nul != std::string_view::npos)
        return {nullptr, fmt::format("a NUL byte at column {}", nul + 1)};
    // The reader calls this for each piece as it goes, without recursion, so a line nested far too
    // deep is refused here before anything recursive sees it.
    std::vector<std::set<std::string>> keysOfOpenObjects;
    std::string problem;
    auto check = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (!problem.empty())
            return false;
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            if (depth >= limits::kMaxNestingDepth) {
                problem = fmt::format("nested deeper than {} levels", limits::kMaxNestingDepth);
                return false;
            }
            if (event == Json::parse_event_t::object_start)
                keysOfOpenObjects.emplace_back();
            break;
        case Json::parse_event_t::object_end:
            keysOfOpenObjects.pop_back();
            break;
        case Json::parse_event_t::key:
            if (!keysOfOpenObjects.back().insert(parsed.get<std::string>()).second) {
                problem = fmt::format("the key {} is given twice in one object", quoted(parsed));
                return false;
            }
            break;
        default:
            break;
        }
        return true;
    };
    auto value = Json::parse(text.begin(), text.end(), check, false);
    if (!problem.empty())
        return {nullptr, problem};
    if (value.is_discarded())
        return {nullptr, "not JSON"};
    return {std::move(value), {}};
}

std::optional<long long> wholeNumber(const Json& value, long long min, long long max) {
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (max < 0 || n > static_cast<std::uint64_t>(max) || static_cast<long long>(n) < min)
            return std::nullopt;
        return static_cast<long long>(n);
    }
    if (value.is_number_integer()) {
        auto n = value.get<std::int64_t>();
        if (n < min || n > max)
            return std::nullopt;
        return n;
    }
    return std::nullopt;
}

std::optional<double> scriptSeconds(const Json& value) {
    if (!value.is_number())
        return std::nullopt;
    double seconds = value.get<double>();
    if (!std::isfinite(seconds) || seconds < 0 || seconds > limits::kMaxScriptSeconds)
        return std::nullopt;
    return seconds;
}

std::string secondsKind() {
    return fmt::format("a number of seconds from 0 to {}", limits::kMaxScriptSeconds);
}

std::string quoted(const Json& value) {
    constexpr std::size_t kLongest = 40;
    auto text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kLongest)
        text = text.substr(0, kLongest - 3) + "...";
    return text;
}

LineObject::LineObject(std::string_view line, const Json& value, std::initializer_list<std::string_view> keys)
    : m_line(line), m_value(value) {
    std::string allowed;
    for (auto key : keys)
        allowed += fmt::format("{}{}", allowed.empty() ? "" : ", ", key);
    if (!value.is_object()) {
        m_error = fmt::format("{} takes an object with the keys {}, not {}", m_line, allowed, quoted(value));
        return;
    }
    for (auto& [key, item] : value.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            m_error = fmt::format("{}: unknown key {} ({} takes {})", m_line, device::quoted(Json(key)),
                                  m_line, allowed);
            return;
        }
}

const Json* LineObject::find(std::string_view key, Presence presence) {
    if (!m_error.empty())
        return nullptr;
    auto it = m_value.find(key);
    if (it == m_value.end()) {
        if (presence == Presence::Required)
            m_error = fmt::format("{}: the key \"{}\" is missing", m_line, key);
        return nullptr;
    }
    return &*it;
}

void LineObject::wrongKind(std::string_view key, const std::string& wanted, const Json& value) {
    if (m_error.empty())
        m_error = fmt::format("{}: \"{}\" takes {}, not {}", m_line, key, wanted, quoted(value));
}

std::optional<std::string> LineObject::text(std::string_view key, Presence presence) {
    auto* value = find(key, presence);
    if (!value)
        return std::nullopt;
    if (!value->is_string()) {
        wrongKind(key, "a text", *value);
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<long long> LineObject::wholeNumber(std::string_view key, long long min, long long max,
                                                 Presence presence) {
    auto* value = find(key, presence);
    if (!value)
        return std::nullopt;
    auto number = device::wholeNumber(*value, min, max);
    if (!number)
        wrongKind(key, fmt::format("a whole number from {} to {}", min, max), *value);
    return number;
}

std::optional<double> LineObject::seconds(std::string_view key, Presence presence) {
    auto* value = find(key, presence);
    if (!value)
        return std::nullopt;
    auto seconds = scriptSeconds(*value);
    if (!seconds)
        wrongKind(key, secondsKind(), *value);
    return seconds;
}

std::optional<std::string>
LineObject::choice(std::string_view key, std::initializer_list<std::string_view> names, Presence presence) {
    auto* value = find(key, presence);
    if (!value)
        return std::nullopt;
    if (value->is_string() && std::find(names.begin(), names.end(), value->get<std::string>()) != names.end())
        return value->get<std::string>();
    std::string wanted;
    for (auto name : names)
        wanted += fmt::format("{}\"{}\"", wanted.empty() ? "" : ", ", name);
    wrongKind(key, "one of " + wanted, *value);
    return std::nullopt;
}

} // namespace device
