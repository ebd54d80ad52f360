#pragma once

// Registers the plug-in's classes (and any extension of the web view controller) with the platform.
void registerSplashScreenPlugin();
