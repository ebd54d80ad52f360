#pragma once

#include "Files.h"
#include "Forward.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace foundation {

// Reads and writes property lists (XML or binary) as values. Data becomes a base64-free array of
// byte numbers; dates become seconds as numbers. Both are rare in what we read. A list nested
// deeper than limits::kMaxNestingDepth, or holding more than limits::kMaxPropertyListObjects
// objects once shared references are followed, is refused before the library reads it.
struct PropertyListResult {
    std::optional<Value> value;
    std::string error; // set when value is empty
};

PropertyListResult parsePropertyList(const std::string& bytes);
std::string writePropertyListXML(const Value& value);

} // namespace foundation
