// Must not compile: a plug-in does not reach into another one; what they share is in Plugins/Shared.
#include <Plugins/HelpDesk/Register.h>
