#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace testing_support {

// A value's kinds, all the way down: JSON values compare numbers equal across kinds (2 and 2u and
// 2.0), and a reader that must read a line as another does must not differ even there.
inline std::string kinds(const nlohmann::json& value) {
    std::string out(1, char('0' + int(value.type())));
    if (value.is_structured())
        for (auto& item : value)
            out += kinds(item);
    return out;
}

} // namespace testing_support
