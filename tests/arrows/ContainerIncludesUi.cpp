// Compiles: the container stands on the UI layer. (The control for the probes beside it.)
#include <ui/View.h>
