#pragma once

#include "Forward.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace foundation {

// The app's user defaults: a property list in the data folder, loaded at start and written through
// a temporary file and a rename on every change, so a crash never leaves half a file behind. A
// file that cannot be read as a dictionary is kept aside under a new name and the app starts with
// empty defaults.
class UserDefaults {
public:
    static UserDefaults& standard();

    void load(const std::filesystem::path& file);

    Value objectForKey(const std::string& key) const; // null when absent
    bool boolForKey(const std::string& key) const;
    void setObject(const std::string& key, const Value& value); // null removes the key
    void setBool(const std::string& key, bool value) { setObject(key, value); }
    void removeObjectForKey(const std::string& key) { setObject(key, nullptr); }
    bool synchronize();

    const Value& values() const { return m_values; }
    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
    Value m_values = Value::object();
};

} // namespace foundation
