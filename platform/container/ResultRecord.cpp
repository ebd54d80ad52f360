/*
 * Factory functions for results, each wrapping the constructor in make_shared; a new record never
 * keeps its callback until setKeepCallback is called.
 */
#include "ResultRecord.h"

namespace container {

std::shared_ptr<ResultRecord> ResultRecord::withStatus(Status status) {
    return std::make_shared<ResultRecord>(status);
}

std::shared_ptr<ResultRecord> ResultRecord::withStatus(Status status, const std::string& message) {
    return std::make_shared<ResultRecord>(status, message);
}

// The bool is stored as a JSON boolean, not as text.
std::shared_ptr<ResultRecord> ResultRecord::withStatusBool(Status status, bool message) {
    return std::make_shared<ResultRecord>(status, message);
}

std::shared_ptr<ResultRecord> ResultRecord::withStatusDictionary(Status status, nlohmann::json message) {
    return std::make_shared<ResultRecord>(status, std::move(message));
}

} // namespace container
