#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace kits {

// One `kit` line of the device log: what an outside kit was asked.
void logKit(const std::string& kit, const std::string& op,
            nlohmann::ordered_json args = nlohmann::ordered_json::object());
// The same with one argument, written straight into the log (a page call's kit line is made this
// way each time).
void logKit(std::string_view kit, std::string_view op, std::string_view key, const std::string& text);
void logKit(std::string_view kit, std::string_view op, std::string_view key, const nlohmann::json& value);

// A text the app passed, or null when it passed none.
inline nlohmann::ordered_json orNull(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

} // namespace kits
