#include "PropertyList.h"

#include "PropertyListShape.h"

#include <plist/plist.h>

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace foundation {

namespace {

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

std::string takeString(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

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
    case PLIST_DATE: {
        std::int32_t seconds = 0, microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return seconds + microseconds / 1e6;
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        Value array = Value::array();
        for (uint64_t i = 0; i < length; ++i)
            array.push_back(static_cast<unsigned char>(bytes[i]));
        std::free(bytes);
        return array;
    }
    case PLIST_ARRAY: {
        Value array = Value::array();
        for (uint32_t i = 0, n = plist_array_get_size(node); i < n; ++i)
            array.push_back(toValue(plist_array_get_item(node, i)));
        return array;
    }
    case PLIST_DICT: {
        Value dict = Value::object();
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &key, &item);
            if (!item) {
                std::free(key);
                break;
            }
            dict[takeString(key)] = toValue(item);
        }
        std::free(iter);
        return dict;
    }
    default:
        return nullptr;
    }
}

plist_t fromValue(const Value& value) {
    switch (value.type()) {
    case Value::value_t::boolean:
        return plist_new_bool(value.get<bool>());
    case Value::value_t::number_integer:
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
        return plist_new_string("");
    }
}

} // namespace

PropertyListResult parsePropertyList(const std::string& bytes) {
    if (bytes.empty())
        return {std::nullopt, "empty file"};
    if (bytes.size() > limits::kMaxReadBytes)
        return {std::nullopt, fmt::format("larger than {} bytes", limits::kMaxReadBytes)};
    if (auto problem = checkPropertyListShape(bytes); !problem.empty())
        return {std::nullopt, problem};
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root)
        return {std::nullopt, "not a property list"};
    PlistPtr guard(root);
    return {toValue(root), {}};
}

std::string writePropertyListXML(const Value& value) {
    PlistPtr root(fromValue(value));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    std::string out(xml ? xml : "", length);
    std::free(xml);
    return out;
}

} // namespace foundation
