// Compiles: what a plug-in may see. (The control for the plug-in probes beside it.)
#include <Plugins/Shared/ServiceSettings.h>
#include <Plugins/StatusBar/Register.h>
#include <container/Plugin.h>
#include <foundation/ClassRegistry.h>
#include <kits/ChatKit.h>
#include <ui/View.h>
