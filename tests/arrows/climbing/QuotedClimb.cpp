// Must be refused: a quoted include is found beside this file first, and ".." leaves the folder.
#include "../../shell/AppDelegate.h"
