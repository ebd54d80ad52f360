#include "Device.h"

namespace device {

void addPushCommands(CommandTable& table) {}

} // namespace device
