// Compiles: the shell registers every plug-in. (The control for the shell probe beside it.)
#include <Plugins/HelpDesk/Register.h>
#include <Plugins/StatusBar/Register.h>
#include <kits/PushClient.h>
#include <shell/AppDelegate.h>
