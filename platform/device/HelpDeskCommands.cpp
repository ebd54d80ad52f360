#include "Device.h"

namespace device {

void addHelpDeskCommands(CommandTable& table) {}

} // namespace device
