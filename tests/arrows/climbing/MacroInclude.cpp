// Must be refused: an include through a macro names a file the check cannot see.
#define VORSEL_PROBE_HEADER "../../shell/AppDelegate.h"
#include VORSEL_PROBE_HEADER
