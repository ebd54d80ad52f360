#pragma once

#include <string>

namespace foundation {

struct Error {
    std::string domain;
    long code{0};
    std::string localizedDescription;
};

} // namespace foundation
