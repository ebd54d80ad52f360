#include "KitLog.h"

#include <foundation/DeviceLog.h>

namespace kits {

void logKit(const std::string& kit, const std::string& op, nlohmann::ordered_json args) {
    auto fields = foundation::DeviceLog::Line::object(); // built key by key, as the page's results are
    fields.get_ref<foundation::DeviceLog::Line::object_t&>().reserve(3); // one allocation for its keys
    fields["kit"] = kit;
    fields["op"] = op;
    fields["args"] = std::move(args);
    foundation::DeviceLog::shared().emit("kit", std::move(fields));
}

void logKit(const std::string& kit, const std::string& op, const char* key, nlohmann::ordered_json value) {
    nlohmann::ordered_json args;
    args[key] = std::move(value);
    logKit(kit, op, std::move(args));
}

} // namespace kits
