#include "DeviceLog.h"

#include "MainQueue.h"

#include "PlatformReset.h"
#include <algorithm>
#include <ostream>
#include <string_view>

namespace foundation {

DeviceLog& DeviceLog::shared() {
    static KeptInstance<DeviceLog> log(ResetStep::Log, &DeviceLog::clear);
    return *log;
}

nlohmann::ordered_json logTime(long long nanoseconds) {
    if (nanoseconds % MainQueue::kSecond == 0)
        return nanoseconds / MainQueue::kSecond;
    return double(nanoseconds) / MainQueue::kSecond;
}

namespace {
// Whether a text is written in JSON as it is, between quotes.
bool isPlainText(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}
} // namespace

void DeviceLog::emit(const std::string& ev, Line fields) {
    auto time = logTime(MainQueue::shared().now());
    // The line is written once, straight into m_text: the time and the kind, then the fields'
    // own text with its opening brace turned into a comma. One line per page call, so this is the
    // device's hot path.
    if (m_out && fields.is_object() && !fields.contains("t") && !fields.contains("ev")) {
        m_text.assign("{\"t\":");
        m_writer.dump(time, false, false, 0);
        m_text += ",\"ev\":";
        if (isPlainText(ev)) {
            m_text += '"';
            m_text += ev;
            m_text += '"';
        } else {
            m_writer.dump(Line(ev), false, false, 0);
        }
        if (fields.empty()) {
            m_text += '}';
        } else {
            auto brace = m_text.size();
            m_writer.dump(fields, false, false, 0);
            m_text[brace] = ',';
        }
        m_text += '\n';
        m_out->write(m_text.data(), std::streamsize(m_text.size()));
        return;
    }
    constexpr auto replace = nlohmann::json::error_handler_t::replace;
    Line line = Line::object();
    line["t"] = std::move(time);
    line["ev"] = ev;
    for (auto& [key, value] : fields.items())
        line[key] = std::move(value);
    if (m_out)
        *m_out << line.dump(-1, ' ', false, replace) << '\n';
    else
        m_lines.push_back(std::move(line));
}

std::vector<DeviceLog::Line> DeviceLog::linesOf(const std::string& ev) const {
    std::vector<Line> out;
    for (auto& line : m_lines)
        if (line["ev"] == ev)
            out.push_back(line);
    return out;
}

void systemLog(const std::string& text) {
    DeviceLog::shared().emit("log", {{"text", text}});
}

} // namespace foundation
