/*
 * Reads script lines as JSON in two ways. parseScriptLine feeds the JSON library's event reader
 * into LineBuilder, which builds the value and keeps the first refusal as its message.
 * readCallLine tries QuickReader, a hand-written reader for call lines that gives up on anything
 * unusual so that the general way can report it. LineObject and the free helpers then check a
 * value's keys and kinds. They keep only the first error and word every message the same way.
 */
#include "ScriptLine.h"

#include <foundation/Limits.h>
#include <foundation/Strings.h>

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
    // The line's value once reading succeeds; for a line that is a bare scalar it is that scalar.
    Json root;
    // Set at the first refusal. A handler returning false stops sax_parse, so later events never
    // overwrite the message.
    std::string problem;

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(Json::number_integer_t value) { return add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(value); }
    // The number's source text is not used; the value is kept as the library's double.
    bool number_float(Json::number_float_t value, const std::string&) { return add(value); }
    bool string(std::string& value) { return add(std::move(value)); }
    bool binary(Json::binary_t& value) { return add(std::move(value)); }
    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    // try_emplace adds a null slot for a new key, which the next value event fills through m_slot.
    // In {"a":1,"a":2} the second "a" finds its slot taken and is refused.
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
    // The library's own message is dropped; only the column it reports is kept.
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
        // m_open holds the containers already open, so with a limit of 3, [[[1]]] is read and
        // [[[[1]]]] is refused at its fourth bracket.
        if (m_open.size() >= std::size_t(limits::kMaxNestingDepth)) {
            problem = fmt::format("nested deeper than {} levels", limits::kMaxNestingDepth);
            return false;
        }
        // The new container is placed in its parent first, so the pointer kept is to where it
        // finally lives.
        m_open.push_back(place(Json(kind)));
        return true;
    }
    bool close() {
        // Each end event follows its matching start, so there is always an open container to pop.
        m_open.pop_back();
        return true;
    }
    // Where a value goes: the top, the end of the open array, or the slot of the open object's key.
    Json* place(Json value) {
        if (m_open.empty()) {
            root = std::move(value);
            return &root;
        }
        // A container only gains elements while it is the innermost open one. Its earlier children
        // are closed by then, so moving them leaves no pointer in m_open dangling.
        if (auto* array = m_open.back()->get_ptr<Json::array_t*>()) {
            array->push_back(std::move(value));
            return &array->back();
        }
        *m_slot = std::move(value);
        return m_slot;
    }

    std::vector<Json*> m_open; // the containers being filled, outermost first
    // The value slot of the key just read; it is used only for the value that follows that key.
    Json* m_slot{nullptr};
};

} // namespace

ScriptLine parseScriptLine(std::string_view text) {
    // Checked before parsing, with the column counted from 1: "a\0" gives column 2.
    if (auto nul = text.find('\0'); nul != std::string_view::npos)
        return {nullptr, fmt::format("a NUL byte at column {}", nul + 1)};
    LineBuilder builder;
    // Returns false both for text that is not JSON and for a refusal by the builder; either way
    // the builder's message says why.
    if (!Json::sax_parse(text.begin(), text.end(), &builder))
        return {nullptr, builder.problem};
    return {std::move(builder.root), {}};
}

namespace {

// Reads what the general reader would read to the same value, straight from the text, and gives
// up (false) at anything else, leaving the general reader to read the line or say what is wrong.
// It builds no tree of events: page calls are the device's most frequent lines.
class QuickReader {
public:
    // Keeps pointers into the text, which must outlive the reader.
    explicit QuickReader(std::string_view text) : m_at(text.data()), m_end(text.data() + text.size()) {}

    // The texts are appended to, so the CallLine's service and action must start empty. After a
    // false return, the call may hold parts already read.
    bool call(CallLine& call) {
        blanks();
        if (!take('{') || !key("call") || !take('[') || !callbackId(call.id) || !take(',') ||
            !text(call.service) || !take(',') || !text(call.action) || !take(',') || !peek('['))
            return false;
        // The arguments start at depth 2, counting the outer object and array. Blanks after the
        // final brace were taken by take, so only a line with nothing after it passes.
        if (!value(call.arguments, 2) || !take(']') || !take('}'))
            return false;
        return m_at == m_end;
    }

private:
    // The deepest the quick reader goes; deeper values are the general reader's, which checks the
    // nesting limit.
    static constexpr int kDeepest = 32;

    // The four whitespace characters JSON allows.
    void blanks() {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r'))
            ++m_at;
    }
    // The character, then blanks.
    bool take(char c) {
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        blanks();
        return true;
    }
    bool peek(char c) const { return m_at != m_end && *m_at == c; }
    // A letter after the word, as in "nullx", is left for the next step, which fails on it.
    bool word(std::string_view word) {
        if (std::size_t(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        blanks();
        return true;
    }
    bool key(std::string_view name) {
        std::string read;
        return text(read) && read == name && take(':');
    }
    bool callbackId(std::optional<std::string>& id) {
        // A null id leaves `id` as the caller gave it.
        if (word("null"))
            return true;
        id.emplace();
        return text(*id);
    }
    // A text without \u escapes (those are the general reader's), its UTF-8 checked as it goes.
    bool text(std::string& out) {
        if (!peek('"'))
            return false;
        ++m_at;
        for (;;) {
            const char* run = m_at;
            // Copies the longest run needing no care. It stops at a control character, a quote, a
            // backslash or a non-ASCII byte.
            while (m_at != m_end && static_cast<unsigned char>(*m_at) >= 0x20 && *m_at != '"' &&
                   *m_at != '\\' && static_cast<unsigned char>(*m_at) < 0x80)
                ++m_at;
            out.append(run, m_at);
            if (m_at == m_end)
                return false;
            unsigned char c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                ++m_at;
                blanks();
                return true;
            }
            // One UTF-8 sequence at a time; a length of 0 marks bytes that are not valid UTF-8,
            // and reading gives up.
            if (c >= 0x80) {
                auto length =
                    foundation::utf8SequenceLength(std::string_view(m_at, std::size_t(m_end - m_at)));
                if (!length)
                    return false;
                out.append(m_at, length);
                m_at += length;
                continue;
            }
            // A raw control character, or a backslash at the very end of the text, gives up here.
            // JSON does not allow the former.
            if (c != '\\' || m_end - m_at < 2)
                return false;
            char escaped;
            switch (m_at[1]) {
            case '"':
                escaped = '"';
                break;
            case '\\':
                escaped = '\\';
                break;
            case '/':
                escaped = '/';
                break;
            case 'b':
                escaped = '\b';
                break;
            case 'f':
                escaped = '\f';
                break;
            case 'n':
                escaped = '\n';
                break;
            case 'r':
                escaped = '\r';
                break;
            case 't':
                escaped = '\t';
                break;
            default:
                return false;
            }
            out += escaped;
            m_at += 2;
        }
    }
    // A whole number of at most 18 digits, which any 64-bit integer holds exactly; a fraction or
    // an exponent is the general reader's, which reads them as the library does.
    bool number(Json& out) {
        bool negative = m_at != m_end && *m_at == '-';
        const char* digits = m_at + (negative ? 1 : 0);
        const char* at = digits;
        // Up to 19 digits are read to tell 18 from more; unsigned, which holds any 19 of them.
        std::uint64_t n = 0;
        while (at != m_end && *at >= '0' && *at <= '9' && at - digits < 19)
            n = n * 10 + std::uint64_t(*at++ - '0');
        auto count = at - digits;
        // Refuses no digits (a lone "-"), more than 18 digits, and a leading zero such as "01".
        if (count == 0 || count > 18 || (*digits == '0' && count > 1))
            return false;
        // A fraction or an exponent is left to the general reader.
        if (at != m_end && (*at == '.' || *at == 'e' || *at == 'E' || (*at >= '0' && *at <= '9')))
            return false;
        m_at = at;
        blanks();
        if (negative)
            out = -static_cast<std::int64_t>(n); // signed, -0 included, as the library reads it
        else
            out = n;
        return true;
    }
    bool value(Json& out, int depth) {
        if (m_at == m_end)
            return false;
        // Literals are stored before their word is checked. On failure the whole call is given up,
        // so the stored value never counts.
        switch (*m_at) {
        case '"': {
            std::string read;
            if (!text(read))
                return false;
            out = std::move(read);
            return true;
        }
        case '[': {
            if (depth >= kDeepest)
                return false;
            // Cannot fail here; it steps over the bracket and any blanks.
            take('[');
            out = Json::array();
            auto& array = out.get_ref<Json::array_t&>();
            if (take(']'))
                return true;
            do {
                // Each element is built where it lies. A trailing comma, as in [1,], reaches
                // number with ']' and fails.
                if (!value(array.emplace_back(), depth + 1))
                    return false;
            } while (take(','));
            return take(']');
        }
        case '{': {
            if (depth >= kDeepest)
                return false;
            take('{');
            out = Json::object();
            auto& object = out.get_ref<Json::object_t&>();
            if (take('}'))
                return true;
            do {
                std::string name;
                if (!text(name) || !take(':'))
                    return false;
                auto [slot, added] = object.try_emplace(std::move(name));
                // A key given twice gives up, leaving parseScriptLine to report it.
                if (!added || !value(slot->second, depth + 1))
                    return false;
            } while (take(','));
            return take('}');
        }
        case 't':
            out = true;
            return word("true");
        case 'f':
            out = false;
            return word("false");
        case 'n':
            out = nullptr;
            return word("null");
        default:
            // Any character not handled above fails in number with no digits.
            return number(out);
        }
    }

    const char* m_at;
    const char* m_end;
};

} // namespace

bool readCallLine(std::string_view text, CallLine& call) {
    return QuickReader(text).call(call);
}

std::optional<long long> wholeNumber(const Json& value, long long min, long long max) {
    if (value.is_number_unsigned()) {
        // Short-circuiting matters: the cast to long long is only reached when n is at most max,
        // so it cannot turn a huge value negative. A negative max rejects every unsigned value.
        // With a range of 0 to 255, 4294967296 is refused.
        auto n = value.get<std::uint64_t>();
        if (max < 0 || n > static_cast<std::uint64_t>(max) || static_cast<long long>(n) < min)
            return std::nullopt;
        return static_cast<long long>(n);
    }
    // A float such as 1.0 is neither integer kind and is refused.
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
    // Any number kind, taken as a double. Negative and non-finite values and anything past the
    // limit are refused.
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
    // Compact, non-ASCII kept as it is, and invalid UTF-8 replaced rather than thrown on.
    auto text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Cut to 37 characters plus "...", so a quote is at most 40 characters.
    if (text.size() > kLongest)
        text = text.substr(0, kLongest - 3) + "...";
    return text;
}

// `value` is kept by reference and must outlive the object. The allowed keys are joined as "a, b"
// for messages.
LineObject::LineObject(std::string_view line, const Json& value, std::initializer_list<std::string_view> keys)
    : m_line(line), m_value(value) {
    std::string allowed;
    for (auto key : keys)
        allowed += fmt::format("{}{}", allowed.empty() ? "" : ", ", key);
    if (!value.is_object()) {
        m_error = fmt::format("{} takes an object with the keys {}, not {}", m_line, allowed, quoted(value));
        return;
    }
    // Only the first unknown key met is named.
    for (auto& [key, item] : value.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            m_error = fmt::format("{}: unknown key {} ({} takes {})", m_line, device::quoted(Json(key)),
                                  m_line, allowed);
            return;
        }
}

const Json* LineObject::find(std::string_view key, Presence presence) {
    // Once an error is kept, every read returns nothing, so the message stays the first problem.
    // An absent optional key returns nothing without an error.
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
    // A later wrong kind never replaces the first error.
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
    // The message names the range, as in "a whole number from 0 to 9".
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
    // The names are quoted and joined, as in "a", "b", for the message "one of "a", "b"".
    for (auto name : names)
        wanted += fmt::format("{}\"{}\"", wanted.empty() ? "" : ", ", name);
    wrongKind(key, "one of " + wanted, *value);
    return std::nullopt;
}

} // namespace device
