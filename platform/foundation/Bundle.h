#pragma once

#include "Forward.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace foundation {

// A bundle that cannot serve the app: its message names the file and the reason.
class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The app bundle: Info.plist, the web folder and the image resources at its root.
class Bundle {
public:
    static Bundle& main();
    Bundle();

    // Reads Info.plist; throws BundleError when it is missing or not a dictionary, or when its
    // CFBundleIdentifier is not a plain reverse-DNS name (the app's files are named after it).
    // A relative root is made absolute.
    void load(const std::filesystem::path& root);

    const std::filesystem::path& bundlePath() const { return m_root; }
    const Value& infoDictionary() const { return *m_info; }
    Value objectForInfoDictionaryKey(const std::string& key) const; // null when absent
    // CFBundleIdentifier, checked by `load`; nullopt when the bundle has none.
    std::optional<std::string> bundleIdentifier() const;
    // A text setting the app cannot run without; throws BundleError naming the key.
    std::string requiredInfoString(const std::string& key) const;
    // The path of name.type inside the bundle (type may be empty), if the file exists.
    std::optional<std::filesystem::path> pathForResource(const std::string& name,
                                                         const std::string& type) const;

private:
    std::filesystem::path m_root;
    std::shared_ptr<const Value> m_info; // shared with other loads of the same bytes; never changed
};

} // namespace foundation
