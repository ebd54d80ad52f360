// Must not compile: the shell runs on the platform's interfaces; the device plays them and is only linked.
#include <device/Device.h>
