#include "UserDefaults.h"

#include "DeviceLog.h"
#include "Files.h"
#include "PlatformReset.h"
#include "PropertyList.h"
#include "Strings.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace foundation {

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults;
    static const bool registered =
        (registerReset(ResetStep::Storage, [] { defaults = UserDefaults(); }), true);
    (void)registered;
    return defaults;
}

namespace {
constexpr int kMaxAsideNames = 1000;

// A free name beside the file to keep it under; empty when none can be found.
std::filesystem::path asideName(const std::filesystem::path& file, std::error_code& error) {
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        auto candidate = file;
        candidate += fmt::format(".unreadable-{}", n);
        auto type = std::filesystem::symlink_status(candidate, error).type();
        if (type == std::filesystem::file_type::not_found) {
            error.clear();
            return candidate;
        }
        if (error)
            return {};
    }
    error = std::make_error_code(std::errc::file_exists);
    return {};
}
} // namespace

void UserDefaults::load(const std::filesystem::path& file) {
    m_file = file;
    m_values = PropertyList();
    m_saving = Saving::Allowed;
    if (!file.parent_path().empty())
        removeAbandonedTemporaries(file.parent_path());
    auto contents = readRegularFile(file.string());
    if (!contents.bytes && contents.error == ENOENT)
        return; // no defaults yet
    if (contents.error == EISDIR) {
        m_saving = Saving::Refused;
        systemLog(fmt::format("user defaults at {} is a folder, not a file; left as it is, started empty, "
                              "and changes will not be saved",
                              file.string()));
        return;
    }
    std::string problem = contents.problem;
    if (contents.bytes) {
        auto read = readPropertyList(*contents.bytes);
        if (read.list && read.list->isDictionary()) {
            m_values = std::move(*read.list);
            return;
        }
        problem = read.list ? "not a dictionary" : read.error;
    }
    keepAside(problem);
}

// An unreadable file is never written over: it is renamed out of the way, or, when it cannot be,
// the defaults of this run stay unsaved.
void UserDefaults::keepAside(const std::string& problem) {
    std::error_code error;
    auto aside = asideName(m_file, error);
    if (!error)
        std::filesystem::rename(m_file, aside, error);
    if (!error) {
        systemLog(fmt::format("user defaults at {} could not be read ({}); kept as {} and started empty",
                              m_file.string(), problem, aside.string()));
        return;
    }
    m_saving = Saving::Refused;
    systemLog(fmt::format("user defaults at {} could not be read ({}) nor kept aside ({}); left as it is, "
                          "started empty, and changes will not be saved",
                          m_file.string(), problem, error.message()));
}

Value UserDefaults::objectForKey(const std::string& key) const {
    return m_values.valueForKey(key);
}

bool UserDefaults::boolForKey(const std::string& key) const {
    return boolValue(objectForKey(key)).value_or(false);
}

void UserDefaults::setObject(const std::string& key, const Value& value) {
    m_values.setValueForKey(key, value);
    synchronize();
}

bool UserDefaults::synchronize() {
    if (m_file.empty() || m_saving == Saving::Refused)
        return false;
    std::error_code ignored;
    std::filesystem::create_directories(m_file.parent_path(), ignored);
    if (writeFileAtomically(m_file.string(), m_values.xml())) {
        m_saving = Saving::Allowed;
        return true;
    }
    if (m_saving != Saving::Failing) // said once, not at every change
        systemLog(fmt::format("user defaults could not be saved to {} ({})", m_file.string(),
                              std::strerror(errno)));
    m_saving = Saving::Failing;
    return false;
}

} // namespace foundation
