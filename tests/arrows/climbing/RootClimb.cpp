// Must be refused: the link to the container is followed on disk, and ".." from there is the device.
#include <container/../device/Device.h>
