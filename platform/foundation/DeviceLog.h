#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>
#include <vector>

namespace foundation {

// What an observer of the phone would see, one JSON line per happening, stamped with the virtual
// time. The stand-ins write to it where the thing happens; the app's own code never does.
class DeviceLog {
public:
    using Line = nlohmann::ordered_json;

    static DeviceLog& shared();

    // Lines go to `out` as they happen, without a flush each (the device flushes before it waits for
    // input and at exit); with no stream they are kept instead (tests read them).
    void setOutput(std::ostream* out) { m_out = out; }
    void emit(const std::string& ev, Line fields = Line::object());

    const std::vector<Line>& lines() const { return m_lines; }
    std::vector<Line> linesOf(const std::string& ev) const;
    void clear() { m_lines.clear(); }

private:
    using Writer = nlohmann::detail::serializer<Line>;

    std::ostream* m_out{nullptr};
    std::string m_text; // the line being written, its room kept from line to line
    // Writes values straight into m_text. Kept for the log's life: each one made reads the locale
    // and takes a buffer, and there is a line per page call.
    Writer m_writer{nlohmann::detail::output_adapter<char>(m_text), ' ',
                    nlohmann::json::error_handler_t::replace};
    std::vector<Line> m_lines;
};

// A line in the system log (the device log's `log` event).
void systemLog(const std::string& text);

// The virtual time as the log writes it: whole seconds as integers, others as decimals.
nlohmann::ordered_json logTime(long long nanoseconds);

} // namespace foundation
