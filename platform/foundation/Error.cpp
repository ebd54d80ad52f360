/*
 * Turns an Error into a three-field value for pages and logs.
 */
#include "Error.h"

#include <nlohmann/json.hpp>

namespace foundation {

Value Error::toValue() const {
    return Value{{"domain", domain}, {"code", code}, {"description", localizedDescription}};
}

} // namespace foundation
