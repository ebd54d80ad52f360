#pragma once

#include "Forward.h"

#include <string>

namespace foundation {

struct Error {
    std::string domain;
    long code{0};
    std::string localizedDescription;

    // The error as a value for the page or the log: {"domain":D,"code":C,"description":TEXT}.
    Value toValue() const;
};

} // namespace foundation
