#include "Scanner.h"

#include <algorithm>
#include <array>

namespace foundation {

namespace {

// The white space and line ends the platform's scanner skips beyond ASCII, in UTF-8: U+0085,
// U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
constexpr std::array<std::string_view, 19> kWideBlanks{
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// The number of bytes of the blank at `at`; 0 when none starts there.
std::size_t Scanner::blanksAt(std::size_t at) const {
    std::string_view rest = std::string_view(m_text).substr(at);
    if (rest.empty())
        return 0;
    if (rest[0] == ' ' || (rest[0] >= '\t' && rest[0] <= '\r'))
        return 1;
    for (auto blank : kWideBlanks)
        if (rest.starts_with(blank))
            return blank.size();
    return 0;
}

bool Scanner::isAtEnd() const {
    std::size_t at = m_location;
    while (std::size_t n = blanksAt(at))
        at += n;
    return at >= m_text.size();
}

bool Scanner::scanHexInt(std::uint32_t& value) {
    std::size_t at = m_location;
    while (std::size_t n = blanksAt(at))
        at += n;
    auto digitAt = [&](std::size_t i) { return i < m_text.size() ? hexDigit(m_text[i]) : -1; };
    if (digitAt(at) == 0 && at + 1 < m_text.size() && (m_text[at + 1] == 'x' || m_text[at + 1] == 'X') &&
        digitAt(at + 2) >= 0)
        at += 2;
    if (digitAt(at) < 0)
        return false;
    std::uint64_t number = 0;
    for (; digitAt(at) >= 0; ++at)
        number = std::min<std::uint64_t>(number * 16 + std::uint64_t(digitAt(at)), 0xFFFFFFFFu);
    value = std::uint32_t(number);
    m_location = at;
    return true;
}

} // namespace foundation
