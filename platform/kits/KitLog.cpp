/*
 * Writes each kit call to the device log as one kit line, holding the kit, the operation and an
 * args object.
 */
#include "KitLog.h"

#include <foundation/DeviceLog.h>

namespace kits {

void logKit(const std::string& kit, const std::string& op, nlohmann::ordered_json args) {
    foundation::DeviceLog::shared().line("kit").text("kit", kit).text("op", op).value("args", args);
}

// Opens args and writes the single key straight into it, without building a JSON object first.
void logKit(std::string_view kit, std::string_view op, std::string_view key, const std::string& text) {
    foundation::DeviceLog::shared()
        .line("kit")
        .text("kit", kit)
        .text("op", op)
        .open("args")
        .text(key, text)
        .close();
}

void logKit(std::string_view kit, std::string_view op, std::string_view key, const nlohmann::json& value) {
    foundation::DeviceLog::shared()
        .line("kit")
        .text("kit", kit)
        .text("op", op)
        .open("args")
        .value(key, value)
        .close();
}

} // namespace kits
