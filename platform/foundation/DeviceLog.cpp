#include "DeviceLog.h"

#include "MainQueue.h"

#include "PlatformReset.h"
#include <ostream>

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
    Line line = Line::object();
    line["t"] = logTime(MainQueue::shared().now());
    line["ev"] = ev;
    for (auto& [key, value] : fields.items())
        line[key] = value;
    if (m_out)
        *m_out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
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
