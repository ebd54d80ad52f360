#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace container {

// The container's answer to one call: a status, an optional message, and whether the page's
// callback is kept for later answers.
class ResultRecord {
public:
    enum Status {
        NoResult = 0,
        OK = 1,
        ClassNotFoundException = 2,
        IllegalAccessException = 3,
        InstantiationException = 4,
        MalformedURLException = 5,
        IOException = 6,
        InvalidAction = 7,
        JSONException = 8,
        Error = 9,
    };

    static std::shared_ptr<ResultRecord> withStatus(Status status);
    static std::shared_ptr<ResultRecord> withStatus(Status status, const std::string& message);
    static std::shared_ptr<ResultRecord> withStatusBool(Status status, bool message);
    static std::shared_ptr<ResultRecord> withStatusDictionary(Status status, nlohmann::json message);

    Status status() const { return m_status; }
    const nlohmann::json& message() const { return m_message; } // null when none
    bool keepCallback() const { return m_keep; }
    void setKeepCallback(bool keep) { m_keep = keep; }

    explicit ResultRecord(Status status, nlohmann::json message = nullptr)
        : m_status(status), m_message(std::move(message)) {}

private:
    Status m_status;
    nlohmann::json m_message;
    bool m_keep{false};
};

} // namespace container
