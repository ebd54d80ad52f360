#include "UserDefaults.h"

#include "DeviceLog.h"
#include "PropertyList.h"

#include <fmt/format.h>

namespace foundation {

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults;
    return defaults;
}

namespace {
std::filesystem::path asideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        auto candidate = file;
        candidate += fmt::format(".unreadable-{}", n);
        if (!std::filesystem::exists(candidate))
            return candidate;
    }
}
} // namespace

void UserDefaults::load(const std::filesystem::path& file) {
    m_file = file;
    m_values = Value::object();
    auto bytes = readFile(file.string());
    if (!bytes)
        return; // no defaults yet
    auto parsed = parsePropertyList(*bytes);
    if (parsed.value && parsed.value->is_object()) {
        m_values = std::move(*parsed.value);
        return;
    }
    auto aside = asideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    systemLog(fmt::format("user defaults at {} could not be read ({}); kept as {} and started empty",
                          file.string(), parsed.value ? "not a dictionary" : parsed.error, aside.string()));
}

Value UserDefaults::objectForKey(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? Value(nullptr) : *it;
}

bool UserDefaults::boolForKey(const std::string& key) const {
    auto value = objectForKey(key);
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string()) {
        auto& text = value.get_ref<const std::string&>();
        return !text.empty() && (text[0] == 'Y' || text[0] == 'y' || text[0] == 'T' || text[0] == 't' ||
                                 (text[0] >= '1' && text[0] <= '9'));
    }
    return false;
}

void UserDefaults::setObject(const std::string& key, const Value& value) {
    if (value.is_null())
        m_values.erase(key);
    else
        m_values[key] = value;
    synchronize();
}

bool UserDefaults::synchronize() {
    if (m_file.empty())
        return false;
    std::error_code ignored;
    std::filesystem::create_directories(m_file.parent_path(), ignored);
    return writeFileAtomically(m_file.string(), writePropertyListXML(m_values));
}

} // namespace foundation
