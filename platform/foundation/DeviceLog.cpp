/*
 * Turns log events into single JSON lines and sends them to a stream, a file descriptor or memory.
 * For text outputs the line is built by hand in m_text: startLine writes the time and kind, fields
 * follow, and endLine closes the line and then writes it to the stream, writes out the block, or
 * drops it after a failed write. In memory, whole Line objects are built and kept in m_lines. The
 * library's serializers write into the same m_text, for fractional numbers and invalid UTF-8, so
 * their output lands in the line being built.
 */
#include "DeviceLog.h"

#include "MainQueue.h"

#include "PlatformReset.h"
#include "Strings.h"
#include <cerrno>
#include <charconv>
#include <ostream>
#include <utility>
#include <unistd.h>

namespace foundation {

namespace {
// Without eachLine, a descriptor is written to once at least this many bytes wait, as endLine
// checks after each line.
constexpr std::size_t kBlockBytes = 64 * 1024;

template <typename Integer> void appendNumber(std::string& out, Integer number) {
    // 24 characters hold any 64-bit integer with its sign, at most 20 characters.
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}
} // namespace

DeviceLog& DeviceLog::shared() {
    // The Log reset step empties the kept lines through clear.
    static KeptInstance<DeviceLog> log(ResetStep::Log, &DeviceLog::clear);
    return *log;
}

nlohmann::ordered_json logTime(long long nanoseconds) {
    // Three times kSecond logs as the integer 3, while half of kSecond logs as the decimal 0.5.
    if (nanoseconds % MainQueue::kSecond == 0)
        return nanoseconds / MainQueue::kSecond;
    return double(nanoseconds) / MainQueue::kSecond;
}

void DeviceLog::setOutput(std::ostream* out) {
    // What waits for an old descriptor is written before switching; m_text is then cleared so
    // nothing from the old output reaches the new one.
    flush();
    m_text.clear();
    m_out = out;
    m_fd = -1;
    // A new output starts without the old one's error.
    m_writeError = 0;
}

void DeviceLog::setOutputFile(int fd, bool eachLine) {
    flush();
    m_text.clear();
    m_out = nullptr;
    m_fd = fd;
    m_eachLine = eachLine;
    m_writeError = 0;
}

bool DeviceLog::flush() {
    // Only a descriptor can have text waiting; with a stream or in memory this only reports the
    // error state.
    if (m_fd >= 0 && !m_text.empty())
        writeOut();
    return m_writeError == 0;
}

void DeviceLog::writeOut() {
    std::size_t done = 0;
    // A short write goes on from where it stopped and EINTR retries; any other error is kept in
    // m_writeError and ends the loop.
    while (done < m_text.size() && !m_writeError) {
        auto count = ::write(m_fd, m_text.data() + done, m_text.size() - done);
        if (count >= 0)
            done += std::size_t(count);
        else if (errno != EINTR)
            m_writeError = errno;
    }
    // Cleared whether or not everything was written, so a failed output drops its block.
    m_text.clear();
}

// Written as the library writes a text with its replacing error handler and without escaping
// what is not ASCII, byte for byte: a text that is no valid UTF-8 is left to the library itself.
void DeviceLog::writeText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // Where this text begins, so an invalid sequence can undo what was appended and leave the
    // whole text to the library's writer.
    auto mark = m_text.size();
    m_text += '"';
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = bytes[i];
        // Printable ASCII other than quote and backslash is copied in runs, one append per run.
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            auto start = i;
            while (i < text.size() && bytes[i] >= 0x20 && bytes[i] != '"' && bytes[i] != '\\' &&
                   bytes[i] < 0x80)
                ++i;
            m_text.append(text.data() + start, i - start);
            continue;
        }
        if (c >= 0x80) {
            auto length = utf8SequenceLength(text.substr(i));
            // A zero length is taken as bytes that are no valid sequence: the partial text is
            // removed and the replacing library writer writes the whole text instead.
            if (!length) {
                m_text.resize(mark);
                m_writer.dump(Line(text), false, false, 0);
                return;
            }
            m_text.append(text.data() + i, length);
            i += length;
            continue;
        }
        m_text += '\\';
        switch (c) {
        case '"':
        case '\\':
            m_text += char(c);
            break;
        case '\b':
            m_text += 'b';
            break;
        case '\f':
            m_text += 'f';
            break;
        case '\n':
            m_text += 'n';
            break;
        case '\r':
            m_text += 'r';
            break;
        case '\t':
            m_text += 't';
            break;
        default:
            m_text += "u00";
            m_text += kHex[c >> 4];
            m_text += kHex[c & 0xf];
        }
        ++i;
    }
    m_text += '"';
}

template <typename Json> void DeviceLog::writeValue(const Json& value) {
    using Kind = nlohmann::json::value_t;
    // Every kind but fractional numbers and binary values is written by hand in the library's
    // compact form.
    switch (value.type()) {
    case Kind::null:
        m_text += "null";
        return;
    case Kind::boolean:
        m_text += value.template get<bool>() ? "true" : "false";
        return;
    case Kind::number_integer:
        appendNumber(m_text, value.template get<std::int64_t>());
        return;
    case Kind::number_unsigned:
        appendNumber(m_text, value.template get<std::uint64_t>());
        return;
    case Kind::string:
        writeText(value.template get_ref<const std::string&>());
        return;
    case Kind::array: {
        m_text += '[';
        bool first = true;
        for (auto& item : value) {
            if (!first)
                m_text += ',';
            first = false;
            writeValue(item);
        }
        m_text += ']';
        return;
    }
    case Kind::object: {
        m_text += '{';
        bool first = true;
        // items() walks a Line in insertion order, and a plain json object in its sorted key
        // order.
        for (auto& [key, item] : value.items()) {
            if (!first)
                m_text += ',';
            first = false;
            writeText(key);
            m_text += ':';
            writeValue(item);
        }
        m_text += '}';
        return;
    }
    default: // fractional numbers and binary values, as the library writes them
        // Each serializer takes only its own JSON type, so a Line goes to m_writer and a plain
        // json value to m_valueWriter.
        if constexpr (std::is_same_v<Json, Line>)
            m_writer.dump(value, false, false, 0);
        else
            m_valueWriter.dump(value, false, false, 0);
    }
}

void DeviceLog::startLine(std::string_view ev) {
    // Remembered so endLine can drop this line alone once the output has failed.
    m_lineStart = m_text.size();
    m_text += "{\"t\":";
    auto now = MainQueue::shared().now();
    // Whole seconds go through appendNumber; other times through logTime and the library, so the
    // decimal reads as it does elsewhere.
    if (now % MainQueue::kSecond == 0)
        appendNumber(m_text, now / MainQueue::kSecond);
    else
        m_writer.dump(logTime(now), false, false, 0);
    m_text += ",\"ev\":";
    writeText(ev);
}

void DeviceLog::endLine() {
    m_text += "}\n";
    // A stream receives each line at once and m_text is emptied; a descriptor keeps gathering
    // until the block fills or eachLine is set.
    if (m_out) {
        m_out->write(m_text.data(), std::streamsize(m_text.size()));
        m_text.clear();
    } else if (m_writeError) {
        m_text.resize(m_lineStart); // the output has failed: nothing more reaches it
    } else if (m_eachLine || m_text.size() >= kBlockBytes) {
        writeOut();
    }
}

void DeviceLog::emit(const std::string& ev, Line fields) {
    // The time and the kind come first; fields of those names take their places.
    if (!toMemory() && fields.is_object() && !fields.contains("t") && !fields.contains("ev")) {
        startLine(ev);
        for (auto& [key, value] : fields.items()) {
            m_text += ',';
            writeText(key);
            m_text += ':';
            writeValue(value);
        }
        endLine();
        return;
    }
    Line line = Line::object();
    line["t"] = logTime(MainQueue::shared().now());
    line["ev"] = ev;
    // Assigning an existing key keeps its position, so a t field replaces the time where the time
    // stood, first.
    for (auto& [key, value] : fields.items())
        line[key] = std::move(value);
    if (toMemory()) {
        m_lines.push_back(std::move(line));
        return;
    }
    // Set here because writeValue, not startLine, opens this line.
    m_lineStart = m_text.size();
    writeValue(line);
    m_text.pop_back(); // endLine closes it
    endLine();
}

DeviceLog::Writer DeviceLog::line(std::string_view ev) {
    return Writer(*this, ev);
}

DeviceLog::Writer::Writer(DeviceLog& log, std::string_view ev) : m_log(log) {
    // For a text output fields are written as they come; in memory the line is built as an object
    // and stored by the destructor.
    if (!m_log.toMemory()) {
        m_log.startLine(ev);
        return;
    }
    m_line = Line::object();
    m_line["t"] = logTime(MainQueue::shared().now());
    m_line["ev"] = ev;
    // The first open object is m_line itself, so fields go into the line until open pushes a
    // deeper object.
    m_open.push_back(&m_line);
}

DeviceLog::Writer::~Writer() {
    if (m_log.toMemory())
        m_log.m_lines.push_back(std::move(m_line));
    else
        m_log.endLine();
}

void DeviceLog::Writer::key(std::string_view key) {
    auto& text = m_log.m_text;
    // Right after '{' (the first field of an opened object) no comma is needed; after startLine
    // the text ends with the ev string, so a comma is added.
    if (text.back() != '{')
        text += ',';
    text += '"';
    text += key;
    text += "\":";
}

DeviceLog::Line& DeviceLog::Writer::slot(std::string_view key) {
    // operator[] creates the key in the innermost open object, which is the line itself until open
    // is called.
    return (*m_open.back())[std::string(key)];
}

template <typename InMemory, typename Write>
DeviceLog::Writer& DeviceLog::Writer::field(std::string_view key, InMemory&& inMemory, Write write) {
    if (m_log.toMemory()) {
        // In memory the value becomes a field of the innermost open object; otherwise the key and
        // the value are appended to m_text.
        slot(key) = std::forward<InMemory>(inMemory);
    } else {
        this->key(key);
        write();
    }
    return *this;
}

DeviceLog::Writer& DeviceLog::Writer::text(std::string_view key, std::string_view text) {
    return field(key, text, [&] { m_log.writeText(text); });
}

DeviceLog::Writer& DeviceLog::Writer::number(std::string_view key, long long number) {
    return field(key, number, [&] { appendNumber(m_log.m_text, number); });
}

DeviceLog::Writer& DeviceLog::Writer::boolean(std::string_view key, bool value) {
    return field(key, value, [&] { m_log.m_text += value ? "true" : "false"; });
}

DeviceLog::Writer& DeviceLog::Writer::null(std::string_view key) {
    return field(key, nullptr, [&] { m_log.m_text += "null"; });
}

template <typename Json>
DeviceLog::Writer& DeviceLog::Writer::anyValue(std::string_view key, const Json& value) {
    return field(key, value, [&] { m_log.writeValue(value); });
}

DeviceLog::Writer& DeviceLog::Writer::value(std::string_view key, const nlohmann::json& value) {
    return anyValue(key, value);
}

DeviceLog::Writer& DeviceLog::Writer::value(std::string_view key, const Line& value) {
    return anyValue(key, value);
}

DeviceLog::Writer& DeviceLog::Writer::open(std::string_view key) {
    if (m_log.toMemory()) {
        auto& object = slot(key);
        object = Line::object();
        // Later fields go inside this object until close pops it.
        m_open.push_back(&object);
        return *this;
    }
    this->key(key);
    m_log.m_text += '{';
    return *this;
}

DeviceLog::Writer& DeviceLog::Writer::close() {
    // Pairs with open: in memory it pops the innermost object, in text it closes the brace open
    // wrote.
    if (m_log.toMemory())
        m_open.pop_back();
    else
        m_log.m_text += '}';
    return *this;
}

std::vector<DeviceLog::Line> DeviceLog::linesOf(const std::string& ev) const {
    // Copies each kept line whose ev equals the given kind, in the order the lines were kept.
    std::vector<Line> out;
    for (auto& line : m_lines)
        if (line["ev"] == ev)
            out.push_back(line);
    return out;
}

void systemLog(const std::string& text) {
    // Goes through emit, so in memory it lands in m_lines like any other event.
    DeviceLog::shared().emit("log", {{"text", text}});
}

} // namespace foundation
