// Must not compile: what the plug-ins share stands on foundation alone.
#include <ui/View.h>
