#pragma once

#include <filesystem>

namespace foundation {

// The app's own data folder on the device and the standard folders inside it.
class Sandbox {
public:
    static void setRoot(const std::filesystem::path& root);
    static const std::filesystem::path& root();
    static std::filesystem::path caches();      // Library/Caches, made on first use
    static std::filesystem::path preferences(); // Library/Preferences, made on first use
};

} // namespace foundation
