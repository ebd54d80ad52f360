#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace device {

// One line of a device script read as JSON, or what is wrong with it. Besides text that is not
// JSON (the message gives the column where reading stopped), a line is refused for what a JSON reader would
// let through silently: a NUL byte (the reader stops there), a key given twice in one object (the reader
// keeps the last) and containers nested deeper than limits::kMaxNestingDepth (the log writes values
// recursively).
struct ScriptLine {
    nlohmann::json value;
    std::string error; // empty when the line was read
};
ScriptLine parseScriptLine(std::string_view text);

// A page call's line, `{"call":[ID,SERVICE,ACTION,ARGS]}`, read straight into its parts: the line
// the device reads most. Only a line that parseScriptLine reads to the same value, and the call
// command takes as it stands, is read here; for any other (another command, a refused line, a
// number with a fraction, an escape, a nesting deeper than a page's arguments go) it returns
// false, and the line is read the general way, which says what is wrong with it.
struct CallLine {
    std::optional<std::string> id;
    std::string service;
    std::string action;
    nlohmann::json arguments; // an array
};
bool readCallLine(std::string_view text, CallLine& call);

// Whether a value must be there.
enum class Presence { Optional, Required };

// Reads the object a script line gives its command, so that every command says the same things
// the same way. The object may hold only the keys the command allows; each read checks the kind
// of its value. A read returns nothing when the key is absent (an error if it is required) or its
// value is of the wrong kind; the first problem met is kept as `error()`, a sentence naming the
// line and the key. A command reads all its keys, then returns `error()` when it is not empty:
//
//     LineObject object("chat", value, {"unread"});
//     auto unread = object.wholeNumber("unread", 0, kMaxUnread, Presence::Required);
//     if (!object.error().empty())
//         return object.error();
class LineObject {
public:
    LineObject(std::string_view line, const nlohmann::json& value,
               std::initializer_list<std::string_view> keys);

    std::optional<std::string> text(std::string_view key, Presence presence = Presence::Optional);
    // A whole number from `min` to `max`; any other number (1.5, 4294967296 for a small range) is
    // refused, never rounded or wrapped.
    std::optional<long long> wholeNumber(std::string_view key, long long min, long long max,
                                         Presence presence = Presence::Optional);
    // A time in seconds: finite, 0 or more, at most limits::kMaxScriptSeconds.
    std::optional<double> seconds(std::string_view key, Presence presence = Presence::Optional);
    // One of the given texts.
    std::optional<std::string> choice(std::string_view key, std::initializer_list<std::string_view> names,
                                      Presence presence = Presence::Optional);

    const std::string& error() const { return m_error; }

private:
    const nlohmann::json* find(std::string_view key, Presence presence);
    void wrongKind(std::string_view key, const std::string& wanted, const nlohmann::json& value);

    std::string m_line;
    const nlohmann::json& m_value;
    std::string m_error;
};

// The same checks for a line whose value is not an object; each gives nullopt for any other value.
std::optional<long long> wholeNumber(const nlohmann::json& value, long long min, long long max);
std::optional<double> scriptSeconds(const nlohmann::json& value);
// What scriptSeconds takes, for messages: "a number of seconds from 0 to 31536000".
std::string secondsKind();
// A value as a message quotes it, cut short when long.
std::string quoted(const nlohmann::json& value);

} // namespace device
