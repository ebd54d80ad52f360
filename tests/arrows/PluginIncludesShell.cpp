// Must not compile: the shell is built on the plug-ins, not the other way round.
#include <shell/AppDelegate.h>
