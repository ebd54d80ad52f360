// Must not compile: the kits lie below the device.
#include <device/Device.h>
