/*
 * Keeps one page call and answers typed questions about its arguments without throwing. A
 * non-array argument list is stored as an empty array, and missing or mistyped values come back as
 * a shared null or empty object, or as nullopt. With arguments [{"tag":"vip"}],
 * stringArgument("tag") gives "vip"; with {"tag":"vip"} (not an array) it gives nullopt.
 */
#include "CallRecord.h"

namespace container {

namespace {
// Static, so the references handed out stay valid for the whole program.
const nlohmann::json& nullValue() {
    static const nlohmann::json value;
    return value;
}
const nlohmann::json& emptyDictionary() {
    static const nlohmann::json value = nlohmann::json::object();
    return value;
}
} // namespace

CallRecord::CallRecord(std::optional<std::string> callbackId, std::string className, std::string methodName,
                       nlohmann::json arguments)
    : m_callbackId(std::move(callbackId)), m_className(std::move(className)),
      m_methodName(std::move(methodName)),
      m_arguments(arguments.is_array() ? std::move(arguments) : nlohmann::json::array()) {}

const nlohmann::json& CallRecord::argumentAtIndex(std::size_t index) const {
    return index < m_arguments.size() ? m_arguments[index] : nullValue();
}

const nlohmann::json& CallRecord::dictionaryArgument() const {
    auto& first = argumentAtIndex(0);
    return first.is_object() ? first : emptyDictionary();
}

std::optional<std::string> CallRecord::stringArgument(const std::string& key) const {
    auto& dictionary = dictionaryArgument();
    auto it = dictionary.find(key);
    // A present key holding 5 or null gives nullopt as well.
    if (it == dictionary.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

std::optional<std::string> CallRecord::stringAtIndex(std::size_t index) const {
    auto& value = argumentAtIndex(index);
    if (!value.is_string())
        return std::nullopt;
    return value.get<std::string>();
}

} // namespace container
