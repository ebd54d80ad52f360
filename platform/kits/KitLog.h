#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kits {

// One `kit` line of the device log: what an outside kit was asked.
void logKit(const std::string& kit, const std::string& op,
            nlohmann::ordered_json args = nlohmann::ordered_json::object());
// The same with one argument, put in place rather than built as a list of pairs first (a page
// call's kit line is made this way each time).
void logKit(const std::string& kit, const std::string& op, const char* key, nlohmann::ordered_json value);

// A text the app passed, or null when it passed none.
inline nlohmann::ordered_json orNull(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

} // namespace kits
