#pragma once

#include "Forward.h"
#include "PropertyList.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace foundation {

// The app's user defaults: a property list in the data folder, loaded at start and written through
// a temporary file and a rename on every change, so a crash never leaves half a file behind. Values
// the app never set are written back as they were read, each of its own type. A save that would
// give a file a later load refuses (too large, too deep) is not made: the previous file stays.
// A file that cannot be read as a dictionary is kept aside under a new name and the app starts with
// empty defaults; of the copies kept aside, only the newest few stay (limits::kMaxUnreadableCopies,
// limits::kMaxUnreadableCopiesBytes, the newest whatever its size). When the file cannot be kept
// aside (a read-only folder) or is a folder, it is left as it is and this run's changes are not
// saved. The system log says which of these happened, and when a save fails.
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

    Value values() const { return m_values.value(); }
    const std::filesystem::path& file() const { return m_file; }

private:
    enum class Saving { Allowed, Failing, Refused };
    void keepAside(const std::string& problem);
    void saveFailed(const std::string& message);

    std::filesystem::path m_file;
    Saving m_saving{Saving::Allowed};
    PropertyList m_values; // a dictionary
};

} // namespace foundation
