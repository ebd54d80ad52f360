/*
 * Reads texts by the platform's rules: ordering that can weigh digit runs as numbers, substring
 * replacement, lower-casing, dropping a path extension, and reading booleans and numbers from text
 * or property-list values. All UTF-8 decoding goes through firstSequence, which
 * utf8SequenceLength, utf16Length and substringFromUtf16Index share. A byte that starts no valid
 * sequence is therefore handled the same way in each of them: one byte is consumed and one unit is
 * counted.
 */
#include "Strings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>

namespace foundation {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Compares two digit runs by value: leading zeros do not count.
int compareDigitRuns(std::string_view a, std::string_view b) {
    auto strip = [](std::string_view s) {
        // The size check keeps one digit, so a run of zeros such as "000" becomes "0" rather than
        // empty.
        while (s.size() > 1 && s[0] == '0')
            s.remove_prefix(1);
        return s;
    };
    a = strip(a);
    b = strip(b);
    // Once zeros are stripped, the longer run is the larger number, and only runs of equal length
    // need the byte comparison below: "0012" against "9" becomes "12" against "9" and returns 1 by
    // length.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The length in bytes of the valid UTF-8 sequence at the start of `text`, with the number of UTF-16
// units its character takes; 0 bytes when no valid sequence starts there (overlong forms,
// surrogates and values past U+10FFFF are not valid).
struct Utf8Sequence {
    std::size_t bytes{0};
    std::size_t units{0};
};

Utf8Sequence firstSequence(std::string_view text) {
    if (text.empty())
        return {};
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80)
        return {1, 1};
    std::size_t length;
    char32_t value, least;
    // The lead byte's high bits give the length and its payload bits; `least` is the smallest
    // value that length may encode, so an overlong form such as C0 80 (value 0, below 0x80) fails
    // the range check further on.
    if ((lead & 0xE0) == 0xC0)
        length = 2, value = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, value = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, value = lead & 0x07, least = 0x10000;
    else
        return {};
    if (text.size() < length)
        return {};
    // Each continuation byte must be 10xxxxxx and adds six payload bits: C3 A9 gives (0x03 << 6) |
    // 0x29 = 0xE9, two bytes and one unit.
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {};
    // Values from U+10000 up need a surrogate pair in UTF-16, hence two units; every shorter value
    // takes one.
    return {length, value >= 0x10000 ? 2u : 1u};
}

} // namespace

std::size_t utf8SequenceLength(std::string_view text) {
    return firstSequence(text).bytes;
}

// Both texts are walked in step. With kNumericSearch, a digit run on both sides is compared whole,
// and when the runs are equal in value both indices jump past them, so "a007" and "a7" can end in
// a tie.
int compare(std::string_view a, std::string_view b, unsigned options) {
    bool numeric = options & kNumericSearch;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (numeric && isDigit(a[i]) && isDigit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei]))
                ++ei;
            while (ej < b.size() && isDigit(b[ej]))
                ++ej;
            if (int c = compareDigitRuns(a.substr(i, ei - i), b.substr(j, ej - j)))
                return c;
            i = ei;
            j = ej;
            continue;
        }
        // Bytes compare as unsigned so that UTF-8 lead bytes order after ASCII.
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    // When one text is a prefix of the other, the shorter orders first: "ab" before "abc".
    if (i == a.size() && j == b.size())
        return 0;
    return i == a.size() ? -1 : 1;
}

std::string replaceAll(std::string text, std::string_view what, std::string_view with) {
    if (what.empty())
        return text;
    // The search resumes after the inserted text, so a replacement that contains `what` is not
    // replaced again; an empty `what` would never advance, which the check above prevents.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::string toLower(std::string text) {
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string stringByDeletingPathExtension(std::string_view path) {
    // A lone "/" is kept; the extension is then looked for only inside the last component.
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    auto slash = path.rfind('/');
    std::size_t componentStart = slash == std::string_view::npos ? 0 : slash + 1;
    auto dot = path.rfind('.');
    // A dot at or before the component's start either lies in a parent folder or begins a hidden
    // name, so "a/.png" and "a.b/c" come back unchanged.
    if (dot == std::string_view::npos || dot <= componentStart)
        return std::string(path);
    return std::string(path.substr(0, dot));
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    while (!text.empty()) {
        auto sequence = firstSequence(text);
        // An invalid byte is skipped by itself and counted as one unit.
        units += sequence.bytes ? sequence.units : 1;
        text.remove_prefix(sequence.bytes ? sequence.bytes : 1);
    }
    return units;
}

std::string substringFromUtf16Index(std::string_view text, std::size_t index) {
    constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
    while (index > 0 && !text.empty()) {
        auto sequence = firstSequence(text);
        // When the index stops one unit into a two-unit character, that character's bytes are
        // dropped and U+FFFD stands in their place.
        if (sequence.units == 2 && index == 1)
            return std::string(kReplacementCharacter) + std::string(text.substr(sequence.bytes));
        index -= sequence.bytes ? sequence.units : 1;
        text.remove_prefix(sequence.bytes ? sequence.bytes : 1);
    }
    return std::string(text);
}

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
std::size_t skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}
} // namespace

bool textBoolValue(std::string_view text) {
    std::size_t i = skipBlanks(text);
    // A sign and any zeros are passed over, so "-0y" reads as true and "000" as false.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    if (i == text.size())
        return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

double textDoubleValue(std::string_view text) {
    // `start` is taken before the sign, so the slice given to strtod is the number as written: "
    // -2.5e3x" passes "-2.5e3" and gives -2500.
    std::size_t start = skipBlanks(text), i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    // A point counts only with a digit on one side of it; ".5" and "5." are numbers, while a lone
    // "." yields 0.
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1, fraction = 0;
        while (j < text.size() && isDigit(text[j]))
            ++j, ++fraction;
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0;
    // An exponent is taken only with at least one digit, so "1e" and "1e+" both read as 1.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        std::size_t expDigits = 0;
        while (j < text.size() && isDigit(text[j]))
            ++j, ++expDigits;
        if (expDigits > 0)
            i = j;
    }
    return std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
}

std::optional<bool> boolValue(const Value& value) {
    if (value.is_boolean())
        return value.get<bool>();
    // Any non-zero number, 0.5 included, is true.
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string())
        return textBoolValue(value.get_ref<const std::string&>());
    return std::nullopt;
}

} // namespace foundation
