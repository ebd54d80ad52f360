#pragma once

#include "Files.h"
#include "Forward.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

struct PropertyListRead;

// A property list as the property-list library holds it, so every value keeps its own type: data
// stays bytes, a date a date, an integer apart from a real. What is read is written back unchanged
// and held in memory about the size of the file. The rest of the platform sees the values as JSON
// values (`value`), where data reads as its base64 text and a date as its ISO 8601 text, as the
// XML form spells them, and a keyed-archive reference as {"CF$UID": N}.
class PropertyList {
public:
    PropertyList(); // an empty dictionary
    static PropertyList fromValue(const Value& value);

    bool isDictionary() const;
    Value value() const;

    // A dictionary's entries; null when absent. Setting null removes the entry.
    Value valueForKey(const std::string& key) const;
    void setValueForKey(const std::string& key, const Value& value);

    std::string xml() const;

private:
    struct Free {
        void operator()(void* node) const;
    };
    explicit PropertyList(void* node) : m_node(node) {}
    friend PropertyListRead readPropertyList(const std::string& bytes);

    std::unique_ptr<void, Free> m_node;
};

// What a read refuses these bytes for before the library sees them: empty, larger than
// limits::kMaxReadBytes, nested deeper than limits::kMaxNestingDepth, holding more than
// limits::kMaxPropertyListObjects objects once shared references are followed, a string holding a
// NUL character. Empty when none of these. A writer checks what it wrote with it, so it never
// leaves behind a file its reader would set aside.
std::string propertyListRefusal(std::string_view bytes);

struct PropertyListRead {
    std::optional<PropertyList> list;
    std::string error; // set when list is empty
};

// Reads a property list, XML or binary.
PropertyListRead readPropertyList(const std::string& bytes);

struct PropertyListResult {
    std::optional<Value> value;
    std::string error; // set when value is empty
};

// Reads a property list as one value.
PropertyListResult parsePropertyList(const std::string& bytes);
std::string writePropertyListXML(const Value& value);

} // namespace foundation
