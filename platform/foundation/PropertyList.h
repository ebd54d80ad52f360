#pragma once

#include "Forward.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace foundation {

// Reads and writes property lists (XML or binary) as values. Data becomes a base64-free array of
// byte numbers; dates become seconds as numbers. Both are rare in what we read.
struct PropertyListResult {
    std::optional<Value> value;
    std::string error; // set when value is empty
};

PropertyListResult parsePropertyList(const std::string& bytes);
std::string writePropertyListXML(const Value& value);

// Reads a whole file; nullopt when it cannot be opened.
std::optional<std::string> readFile(const std::string& path);
// Writes through a temporary file in the same folder and renames it into place.
bool writeFileAtomically(const std::string& path, const std::string& contents);

} // namespace foundation
