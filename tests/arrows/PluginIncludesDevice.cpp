// Must not compile: a plug-in stands on the container and the kits, never on the device.
#include <device/Device.h>
