#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace container {

// One call of the page: callback id, service, action and the argument list.
class CallRecord {
public:
    CallRecord(std::optional<std::string> callbackId, std::string className, std::string methodName,
               nlohmann::json arguments);

    static std::shared_ptr<CallRecord> create(std::optional<std::string> callbackId, std::string className,
                                              std::string methodName, nlohmann::json arguments) {
        return std::make_shared<CallRecord>(std::move(callbackId), std::move(className),
                                            std::move(methodName), std::move(arguments));
    }

    const std::optional<std::string>& callbackId() const { return m_callbackId; }
    const std::string& className() const { return m_className; }
    const std::string& methodName() const { return m_methodName; }
    const nlohmann::json& arguments() const { return m_arguments; }
    // Argument `index`, or null when the list is shorter.
    const nlohmann::json& argumentAtIndex(std::size_t index) const;

    // Argument 0 as a dictionary, or an empty one when it is absent or of another kind.
    const nlohmann::json& dictionaryArgument() const;
    // `key` of argument 0 when it is a text; absent otherwise (missing, null or another kind).
    std::optional<std::string> stringArgument(const std::string& key) const;
    // Argument `index` when it is a text.
    std::optional<std::string> stringAtIndex(std::size_t index) const;

private:
    std::optional<std::string> m_callbackId;
    std::string m_className;
    std::string m_methodName;
    nlohmann::json m_arguments;
};

} // namespace container
