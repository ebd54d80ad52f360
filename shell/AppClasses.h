#pragma once

// Registers the app's classes with the platform (the application delegate, the plug-ins) and
// installs the plug-ins' extensions of the web view controller. Runs once, before the application
// main function.
void registerAppClasses();
