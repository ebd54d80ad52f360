/*
 * Stores preferences under lower-cased names, so `set` and `text` agree whatever case a caller
 * uses. `boolean` and `number` parse the stored text through the foundation helpers. An absent
 * name gives nullopt, which differs from a present value that parses as false or 0.
 */
#include "Settings.h"

#include <foundation/Strings.h>

namespace container {

void Settings::set(const std::string& name, std::string value) {
    // A later name that differs only in case overwrites the earlier one.
    m_values[foundation::toLower(name)] = std::move(value);
}

std::optional<std::string> Settings::text(const std::string& name) const {
    auto it = m_values.find(foundation::toLower(name));
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

std::optional<bool> Settings::boolean(const std::string& name) const {
    auto value = text(name);
    if (!value)
        return std::nullopt;
    // For example, "no" gives false, while an absent name gives nullopt.
    return readBoolean(*value);
}

std::optional<double> Settings::number(const std::string& name) const {
    auto value = text(name);
    if (!value)
        return std::nullopt;
    return readNumber(*value);
}

bool Settings::readBoolean(std::string_view text) {
    return foundation::textBoolValue(text);
}

double Settings::readNumber(std::string_view text) {
    return foundation::textDoubleValue(text);
}

} // namespace container
