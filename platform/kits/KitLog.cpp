#include "KitLog.h"

#include <foundation/DeviceLog.h>

namespace kits {

void logKit(const std::string& kit, const std::string& op, nlohmann::ordered_json args) {
    foundation::DeviceLog::Line fields; // built key by key, as the page's results are
    fields["kit"] = kit;
    fields["op"] = op;
    fields["args"] = std::move(args);
    foundation::DeviceLog::shared().emit("kit", std::move(fields));
}

} // namespace kits
