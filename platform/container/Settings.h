#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace container {

// The container's preferences: lower-cased names to texts.
class Settings {
public:
    void set(const std::string& name, std::string value);
    // Looks a preference up by its name, lower-cased.
    std::optional<std::string> text(const std::string& name) const;
    std::optional<bool> boolean(const std::string& name) const;
    std::optional<double> number(const std::string& name) const;
    const std::map<std::string, std::string>& all() const { return m_values; }

    // True when, after leading blanks, an optional sign and leading zeros, the text begins with
    // Y, y, T, t or a digit 1 to 9.
    static bool readBoolean(std::string_view text);
    // The longest leading decimal number after leading blanks; 0 when there is none.
    static double readNumber(std::string_view text);

private:
    std::map<std::string, std::string> m_values;
};

} // namespace container
