#include "DeviceLog.h"

#include "MainQueue.h"

#include "PlatformReset.h"
#include <ostream>
#include <string_view>

namespace foundation {

DeviceLog& DeviceLog::shared() {
    static DeviceLog log;
    static const bool registered = (registerReset(ResetStep::Log, [] { log.clear(); }), true);
    (void)registered;
    return log;
}

nlohmann::ordered_json logTime(long long nanoseconds) {
    if (nanoseconds % MainQueue::kSecond == 0)
        return nanoseconds / MainQueue::kSecond;
    return double(nanoseconds) / MainQueue::kSecond;
}

void DeviceLog::emit(const std::string& ev, Line fields) {
    constexpr auto replace = nlohmann::json::error_handler_t::replace;
    auto time = logTime(MainQueue::shared().now());
    // The line written is the fields' own text behind the time and the kind, made without copying
    // the fields into a line first: one line per page call, so this is the device's hot path.
    if (m_out && fields.is_object() && !fields.contains("t") && !fields.contains("ev")) {
        m_text.assign("{\"t\":");
        m_text += time.dump();
        m_text += ",\"ev\":";
        m_text += Line(ev).dump(-1, ' ', false, replace);
        if (fields.empty()) {
            m_text += '}';
        } else {
            m_text += ',';
            m_text += std::string_view(fields.dump(-1, ' ', false, replace)).substr(1);
        }
        m_text += '\n';
        m_out->write(m_text.data(), std::streamsize(m_text.size()));
        return;
    }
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
