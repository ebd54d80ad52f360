#include "Settings.h"

#include <foundation/Strings.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace container {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
std::size_t skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}
} // namespace

void Settings::set(const std::string& name, std::string value) {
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
    return readBoolean(*value);
}

std::optional<double> Settings::number(const std::string& name) const {
    auto value = text(name);
    if (!value)
        return std::nullopt;
    return readNumber(*value);
}

bool Settings::readBoolean(std::string_view text) {
    std::size_t i = skipBlanks(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    if (i == text.size())
        return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

double Settings::readNumber(std::string_view text) {
    std::size_t start = skipBlanks(text), i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1, fraction = 0;
        while (j < text.size() && isDigit(text[j]))
            ++j, ++fraction;
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        std::size_t expDigits = 0;
        while (j < text.size() && isDigit(text[j]))
            ++j, ++expDigits;
        if (expDigits > 0)
            i = j;
    }
    return std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
}

} // namespace container
