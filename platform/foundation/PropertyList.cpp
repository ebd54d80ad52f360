/*
 * Converts property lists between their bytes, the property-list library's node trees and the JSON
 * values the rest of the platform uses. A read first passes the bytes through propertyListRefusal,
 * so the library and the recursive conversion below see only lists whose size, depth and object
 * count are bounded. The library then parses them, and in binary ones each repeated key is cut
 * down to its last entry. PropertyList owns the root node of one tree and frees it through Free;
 * value converts that tree to JSON, fromValue builds a tree from JSON, and xml writes the tree
 * out.
 */
#include "PropertyList.h"

#include "PropertyListShape.h"

#include <plist/plist.h>

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace foundation {

namespace {

// Takes over a string the library allocated, copies it and frees it; a null pointer reads as an
// empty string.
std::string takeString(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

// Arrays and dictionaries are walked with the library's iterators: it finds an item by its index
// by walking the list from its start, which made reading a wide array quadratic.
template <typename Visit> void forEachItem(plist_t array, Visit visit) {
    plist_array_iter iter = nullptr;
    plist_array_new_iter(array, &iter);
    // The walk ends when the library hands back no item; the iterator is a plain allocation, freed
    // with free.
    for (;;) {
        plist_t item = nullptr;
        plist_array_next_item(array, iter, &item);
        if (!item)
            break;
        visit(item);
    }
    std::free(iter);
}

template <typename Visit> void forEachEntry(plist_t dict, Visit visit) {
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(dict, &iter);
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(dict, iter, &key, &item);
        // The key is taken, and so freed, before the end test, because the library may hand one
        // back even on the call that ends the walk.
        auto name = takeString(key);
        if (!item)
            break;
        visit(std::move(name), item);
    }
    std::free(iter);
}

// Encodes each group of 3 bytes as 4 digits and pads a short last group with '='. For the 2 bytes
// "Ma", group is 0x4D6100, whose 6-bit pieces 19, 22 and 4 give "TWE" and a final '=', so the
// result is "TWE=".
std::string base64(const char* bytes, std::uint64_t length) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Room for ceil(length / 3) groups of 4, so 2 bytes reserve 4 characters.
    out.reserve((length + 2) / 3 * 4);
    for (std::uint64_t i = 0; i < length; i += 3) {
        std::uint32_t group = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < length)
            group |= std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (i + 2 < length)
            group |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[group >> 18 & 63];
        out += kDigits[group >> 12 & 63];
        out += i + 1 < length ? kDigits[group >> 6 & 63] : '=';
        out += i + 2 < length ? kDigits[group & 63] : '=';
    }
    return out;
}

// A date as the XML form spells it, by the writer that saves it.
std::string dateText(plist_t date) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(date, &xml, &length);
    std::string_view text(xml ? xml : "", length);
    // When either tag is missing, or they come in the wrong order, the date reads as an empty
    // string.
    auto begin = text.find("<date>"), end = text.find("</date>");
    std::string spelled;
    if (begin != std::string_view::npos && end != std::string_view::npos && begin < end)
        spelled = text.substr(begin + 6, end - begin - 6);
    std::free(xml);
    return spelled;
}

// Recurses once per level of nesting; any node type not listed becomes null.
Value toValue(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return b != 0;
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        // A stored value with its top bit set therefore reads back as a negative number; fromValue
        // turns it back into the same bits.
        return static_cast<int64_t>(v); // this plist library keeps negative integers as their bits
    }
    case PLIST_REAL: {
        double v = 0;
        plist_get_real_val(node, &v);
        return v;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length); // null for a key
        return text ? std::string(text, length) : std::string();
    }
    case PLIST_DATE:
        return dateText(node);
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return base64(bytes, length);
    }
    case PLIST_UID: {
        uint64_t v = 0;
        plist_get_uid_val(node, &v);
        // The nested braces make a JSON object with the single member "CF$UID".
        return Value{{"CF$UID", v}};
    }
    case PLIST_ARRAY: {
        Value array = Value::array();
        forEachItem(node, [&](plist_t item) { array.push_back(toValue(item)); });
        return array;
    }
    case PLIST_DICT: {
        Value dict = Value::object();
        // Were a key to appear twice, the later entry would overwrite the earlier one here,
        // matching keepTheLastOfEachKey.
        forEachEntry(node, [&](std::string key, plist_t item) { dict[std::move(key)] = toValue(item); });
        return dict;
    }
    default:
        return nullptr;
    }
}

// A binary dictionary may name one key twice, and the binary reader keeps both entries where a
// lookup finds the first, the JSON view the last, and the XML reader keeps only the last: the last
// is kept here too, so a saved file reads back as what was read.
void keepTheLastOfEachKey(plist_t node) {
    // Recurses into every child, including entries that are about to be removed, before any
    // removal in this dictionary.
    if (plist_get_node_type(node) == PLIST_ARRAY) {
        forEachItem(node, [](plist_t item) { keepTheLastOfEachKey(item); });
    } else if (plist_get_node_type(node) == PLIST_DICT) {
        std::unordered_map<std::string, int> entries;
        forEachEntry(node, [&](std::string key, plist_t item) {
            ++entries[std::move(key)];
            keepTheLastOfEachKey(item);
        });
        // Each removal drops the earliest entry still left under that name, so count - 1 removals
        // leave only the last. For the keys a, b, a, the count for a is 2, and the one removal
        // leaves b, a.
        for (auto& [key, count] : entries)
            for (int earlier = 1; earlier < count; ++earlier)
                plist_dict_remove_item(node, key.c_str()); // the first found
    }
}

// The inverse of toValue, recursing once per level. JSON nulls are left out of arrays and
// dictionaries, so an array [1, null, 2] is written with two items.
plist_t fromValue(const Value& value) {
    switch (value.type()) {
    case Value::value_t::boolean:
        return plist_new_bool(value.get<bool>());
    case Value::value_t::number_integer:
        // A negative integer is stored as its two's-complement bits: -1 becomes
        // 0xFFFFFFFFFFFFFFFF, which toValue reads back as -1.
        return plist_new_uint(static_cast<uint64_t>(value.get<int64_t>()));
    case Value::value_t::number_unsigned:
        return plist_new_uint(value.get<uint64_t>());
    case Value::value_t::number_float:
        return plist_new_real(value.get<double>());
    case Value::value_t::string:
        return plist_new_string(value.get_ref<const std::string&>().c_str());
    case Value::value_t::array: {
        plist_t array = plist_new_array();
        for (auto& item : value)
            if (!item.is_null())
                plist_array_append_item(array, fromValue(item));
        return array;
    }
    case Value::value_t::object: {
        plist_t dict = plist_new_dict();
        for (auto& [key, item] : value.items())
            if (!item.is_null()) // property lists have no null
                plist_dict_set_item(dict, key.c_str(), fromValue(item));
        return dict;
    }
    default:
        // A null at the top, or any other JSON type, becomes an empty string node.
        return plist_new_string("");
    }
}

} // namespace

// Frees the whole tree under the root node.
void PropertyList::Free::operator()(void* node) const {
    plist_free(node);
}

PropertyList::PropertyList() : m_node(plist_new_dict()) {}

// When the value is not a JSON object, the result is not a dictionary, so valueForKey returns null
// and setValueForKey does nothing.
PropertyList PropertyList::fromValue(const Value& value) {
    return PropertyList(foundation::fromValue(value));
}

bool PropertyList::isDictionary() const {
    return plist_get_node_type(m_node.get()) == PLIST_DICT;
}

Value PropertyList::value() const {
    return toValue(m_node.get());
}

Value PropertyList::valueForKey(const std::string& key) const {
    if (!isDictionary())
        return nullptr;
    plist_t item = plist_dict_get_item(m_node.get(), key.c_str());
    return item ? toValue(item) : Value(nullptr);
}

// Does nothing on a list whose root is not a dictionary.
void PropertyList::setValueForKey(const std::string& key, const Value& value) {
    if (!isDictionary())
        return;
    if (value.is_null())
        plist_dict_remove_item(m_node.get(), key.c_str());
    else
        plist_dict_set_item(m_node.get(), key.c_str(), foundation::fromValue(value));
}

std::string PropertyList::xml() const {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(m_node.get(), &xml, &length);
    std::string out(xml ? xml : "", length);
    std::free(xml);
    return out;
}

// The cheap checks on emptiness and size come before the structural walk.
std::string propertyListRefusal(std::string_view bytes) {
    if (bytes.empty())
        return "empty file";
    if (bytes.size() > limits::kMaxReadBytes)
        return fmt::format("larger than {} bytes", limits::kMaxReadBytes);
    return checkPropertyListShape(bytes);
}

// The library only ever sees bytes that propertyListRefusal let through, and it tells XML from
// binary by itself.
PropertyListRead readPropertyList(const std::string& bytes) {
    if (auto problem = propertyListRefusal(bytes); !problem.empty())
        return {std::nullopt, problem};
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root)
        return {std::nullopt, "not a property list"};
    // Only binary lists get the duplicate-key pass; XML reading already keeps just the last entry.
    if (bytes.starts_with("bplist00"))
        keepTheLastOfEachKey(root);
    // The new PropertyList takes ownership of root and frees it.
    return {PropertyList(root), {}};
}

PropertyListResult parsePropertyList(const std::string& bytes) {
    auto read = readPropertyList(bytes);
    if (!read.list)
        return {std::nullopt, read.error};
    return {read.list->value(), {}};
}

// The tree lives only for the temporary PropertyList and is freed once the text is made.
std::string writePropertyListXML(const Value& value) {
    return PropertyList::fromValue(value).xml();
}

} // namespace foundation
