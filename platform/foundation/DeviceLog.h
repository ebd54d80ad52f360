#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// What an observer of the phone would see, one JSON line per happening, stamped with the virtual
// time. The stand-ins write to it where the thing happens; the app's own code never does.
//
// Lines go to a file descriptor (the device's standard output) in blocks, to a stream as they
// happen, or, with neither, are kept in memory (tests read them). Whatever the output, a line is
// the same: the time, the kind, then the fields in the order they were given.
class DeviceLog {
public:
    using Line = nlohmann::ordered_json;

    static DeviceLog& shared();

    // Lines go to `out` as they happen, without a flush each.
    void setOutput(std::ostream* out);
    // Lines gather into blocks written to `fd`, each when it is full and at `flush`; one by one
    // when `eachLine` (a terminal). A write that fails stops the output for good: the lines from
    // then on are dropped and `writeError` says why (an errno), so the device can stop and say so.
    void setOutputFile(int fd, bool eachLine);
    // Writes what waits for the descriptor; false when the output has failed.
    bool flush();
    int writeError() const { return m_writeError; }

    void emit(const std::string& ev, Line fields = Line::object());

    // A line written field by field straight into the output, for lines made on every page call:
    //
    //     auto line = log.line("result");
    //     line.text("id", id).number("status", 9).value("message", message).boolean("keep", false);
    //
    // The line ends when the writer goes. Keys are plain words (written as they stand). Texts and
    // values are written as `emit` writes them, invalid UTF-8 replaced the same way.
    class Writer {
    public:
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;
        ~Writer();

        Writer& text(std::string_view key, std::string_view text);
        Writer& number(std::string_view key, long long number);
        Writer& boolean(std::string_view key, bool value);
        Writer& null(std::string_view key);
        Writer& value(std::string_view key, const nlohmann::json& value);
        Writer& value(std::string_view key, const Line& value);
        // An object as the next field, filled by the calls up to `close`.
        Writer& open(std::string_view key);
        Writer& close();

    private:
        friend class DeviceLog;
        Writer(DeviceLog& log, std::string_view ev);
        void key(std::string_view key);
        template <typename Json> Writer& anyValue(std::string_view key, const Json& value);
        // A field: in memory `inMemory` goes into the line; otherwise the key is written, then
        // `write` writes the value.
        template <typename InMemory, typename Write>
        Writer& field(std::string_view key, InMemory&& inMemory, Write write);
        Line& slot(std::string_view key); // in memory: where the next field goes

        DeviceLog& m_log;
        std::vector<Line*> m_open; // in memory: the objects being filled, the line first
        Line m_line;               // in memory: the line itself
    };
    Writer line(std::string_view ev);

    const std::vector<Line>& lines() const { return m_lines; }
    std::vector<Line> linesOf(const std::string& ev) const;
    void clear() { m_lines.clear(); }

private:
    using LineWriter = nlohmann::detail::serializer<Line>;
    using ValueWriter = nlohmann::detail::serializer<nlohmann::json>;

    bool toMemory() const { return !m_out && m_fd < 0; }
    void startLine(std::string_view ev);
    void endLine();
    void writeText(std::string_view text);
    template <typename Json> void writeValue(const Json& value);
    void writeOut();

    std::ostream* m_out{nullptr};
    int m_fd{-1};
    bool m_eachLine{false};
    int m_writeError{0};
    std::size_t m_lineStart{0};
    // The lines waiting for the descriptor, or the one line being written for a stream; its room
    // is kept from block to block.
    std::string m_text;
    // The library's writers, for what is written here rarely (fractional numbers, invalid UTF-8)
    // and must read the same as elsewhere. Kept for the log's life: each one made reads the locale
    // and takes a buffer.
    LineWriter m_writer{nlohmann::detail::output_adapter<char>(m_text), ' ',
                        nlohmann::json::error_handler_t::replace};
    ValueWriter m_valueWriter{nlohmann::detail::output_adapter<char>(m_text), ' ',
                              nlohmann::json::error_handler_t::replace};
    std::vector<Line> m_lines;
};

// A line in the system log (the device log's `log` event).
void systemLog(const std::string& text);

// The virtual time as the log writes it: whole seconds as integers, others as decimals.
nlohmann::ordered_json logTime(long long nanoseconds);

} // namespace foundation
