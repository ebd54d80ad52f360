#include "KitLog.h"

#include <foundation/DeviceLog.h>

namespace kits {

void logKit(const std::string& kit, const std::string& op, nlohmann::ordered_json args) {
    foundation::DeviceLog::shared().emit("kit", {{"kit", kit}, {"op", op}, {"args", std::move(args)}});
}

} // namespace kits
