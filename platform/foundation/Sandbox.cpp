/*
 * Keeps the app data folder's root in a KeptInstance that the Storage step of a platform reset
 * puts back to a folder under the system temporary directory. setRoot replaces it until the next
 * reset. caches and preferences build their paths from the current root and make the folders on
 * every call.
 */
#include "Sandbox.h"
#include "Files.h"
#include "PlatformReset.h"

namespace foundation {

namespace {
const std::filesystem::path& initialRoot() {
    // Computed once, so every reset restores the same path.
    static const auto initial = std::filesystem::temp_directory_path() / "vorsel-data";
    return initial;
}

std::filesystem::path& rootSlot() {
    // The instance starts at initialRoot and each reset assigns it again.
    static KeptInstance<std::filesystem::path> root(
        ResetStep::Storage, [](auto& path) { path = initialRoot(); }, initialRoot());
    return *root;
}

// Runs on every call, not only the first.
std::filesystem::path ensure(std::filesystem::path path) {
    makeFolders(path);
    return path;
}
} // namespace

void Sandbox::setRoot(const std::filesystem::path& root) {
    rootSlot() = root;
}

// The reference stays valid, but later setRoot calls and resets change what it names.
const std::filesystem::path& Sandbox::root() {
    return rootSlot();
}

std::filesystem::path Sandbox::caches() {
    return ensure(rootSlot() / "Library" / "Caches");
}

std::filesystem::path Sandbox::preferences() {
    return ensure(rootSlot() / "Library" / "Preferences");
}

} // namespace foundation
