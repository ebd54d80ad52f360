#pragma once

// Registers the plug-in's class with the platform and gives the web view controller class its
// status-bar extension.
void registerStatusBarPlugin();
