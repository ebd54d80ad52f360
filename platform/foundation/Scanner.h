#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// Reads numbers from the front of a text, as the platform's scanner does. Each read first skips
// blanks and line ends (Unicode's white space included); a read that finds no number leaves the
// scan location where it was and the result untouched.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    // Reads hexadecimal digits, after an optional "0x" or "0X", into `value`. Returns whether a
    // digit was read. A number past 0xFFFFFFFF reads as 0xFFFFFFFF; its further digits are still
    // taken. A "0x" with no hexadecimal digit after it reads as the number 0, ending before the x.
    bool scanHexInt(std::uint32_t& value);

    // The byte offset in the text where the next read starts.
    std::size_t scanLocation() const { return m_location; }
    void setScanLocation(std::size_t location) { m_location = std::min(location, m_text.size()); }
    bool isAtEnd() const;

private:
    std::size_t blanksAt(std::size_t at) const;

    std::string m_text;
    std::size_t m_location{0};
};

} // namespace foundation
