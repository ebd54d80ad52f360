#include "Sandbox.h"
#include "PlatformReset.h"

#include <system_error>

namespace foundation {

namespace {
std::filesystem::path& rootSlot() {
    static const auto initial = std::filesystem::temp_directory_path() / "vorsel-data";
    static std::filesystem::path root = initial;
    static const bool registered = (registerReset(ResetStep::Storage, [] { root = initial; }), true);
    (void)registered;
    return root;
}

std::filesystem::path ensure(std::filesystem::path path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}
} // namespace

void Sandbox::setRoot(const std::filesystem::path& root) {
    rootSlot() = root;
}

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
