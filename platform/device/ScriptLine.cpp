#include "ScriptLine.h"

#include <foundation/Limits.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace device {

namespace limits = foundation::limits;
using Json = nlohmann::json;

namespace {

// Builds a line's value from the JSON reader's events, as the library's own builder does, and
// refuses what that builder would let through silently: a key given twice in one object (it keeps
// the last) and containers nested deeper than limits::kMaxNestingDepth (the log writes values
// recursively). Events come without recursion, so a line nested far too deep is refused here
// before anything recursive sees it.
class LineBuilder {
public:
    Json root;
    std::string problem;

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(Json::number_integer_t value) { return add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return add(value); }
    bool string(std::string& value) { return add(std::move(value)); }
    bool binary(Json::binary_t& value) { return add(std::move(value)); }
    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& key) {
        auto& object = m_open.back()->get_ref<Json::object_t&>();
        auto [slot, added] = object.try_emplace(std::move(key));
        if (!added) {
            problem = fmt::format("the key {} is given twice in one object", quoted(Json(slot->first)));
            return false;
        }
        m_slot = &slot->second;
        return true;
    }
    template <typename Exception> bool parse_error(std::size_t column, const std::string&, const Exception&) {
        problem = fmt::format("not JSON at column {}", column);
        return false;
    }

private:
    bool add(Json value) {
        place(std::move(value));
        return true;
    }
    bool open(Json::value_t kind) {
        if (m_open.size() >= std::size_t(limits::kMaxNestingDepth)) {
            problem = fmt::format("nested deeper than {} levels", limits::kMaxNestingDepth);
            return false;
        }
        m_open.push_back(place(Json(kind)));
        return true;
    }
    bool close() {
        m_open.pop_back();
        return true;
    }
    // Where a value goes: the top, the end of the open array, or the slot of the open object's key.
    Json* place(Json value) {
        if (m_open.empty()) {
            root = std::move(value);
            return &root;
        }
        if (auto* array = m_open.back()->get_ptr<Json::array_t*>()) {
            array->push_back(std::move(value));
            return &array->back();
        }
        *m_slot = std::move(value);
        return m_slot;
    }

    std::vector<Json*> m_open; // the containers being filled, outermost first
    Json* m_slot{nullptr};
};

} // namespace

ScriptLine parseScriptLine(std::string_view text) {
    if (auto nul = text.find('\0'); nul != std::string_view::npos)
        return {nullptr, fmt::format("a NUL byte at column {}", nul + 1)};
    LineBuilder builder;
    if (!Json::sax_parse(text.begin(), text.end(), &builder))
        return {nullptr, builder.problem};
    return {std::move(builder.root), {}};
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
