/*
 * Converts between Data's bytes and hexadecimal text: fromHex reads digits two at a time, hex
 * writes two lowercase digits per byte, and description groups hex's output.
 */
#include "Data.h"

namespace foundation {

std::optional<Data> Data::fromHex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    // -1 while no half-byte waits; otherwise the high digit of the byte being built, so "a" then
    // "7" gives 10 * 16 + 7 = 0xa7.
    int pending = -1;
    for (char c : text) {
        if (c == ' ' || c == '<' || c == '>')
            continue;
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0)
            return std::nullopt;
        if (pending < 0) {
            pending = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(pending * 16 + digit));
            pending = -1;
        }
    }
    if (pending >= 0)
        return std::nullopt;
    return Data(std::move(bytes));
}

std::string Data::hex() const {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto byte : m_bytes) {
        // The high four bits pick the first digit and the low four the second: 0xa7 gives "a7".
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

std::string Data::description() const {
    auto digits = hex();
    std::string out = "<";
    for (std::size_t i = 0; i < digits.size(); i += 8) {
        if (i > 0)
            out += ' ';
        out += digits.substr(i, 8);
    }
    out += '>';
    return out;
}

} // namespace foundation
