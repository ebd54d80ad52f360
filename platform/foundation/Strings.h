#pragma once

#include "Forward.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Options of `compare`, as the platform numbers them.
inline constexpr unsigned kNumericSearch = 64;

// Orders two texts; with kNumericSearch, runs of digits compare by their value as numbers
// ("10.3" after "7.0"). Returns -1, 0 or 1.
int compare(std::string_view a, std::string_view b, unsigned options = 0);

// Replaces every occurrence of `what` in `text`.
std::string replaceAll(std::string text, std::string_view what, std::string_view with);

std::string toLower(std::string text);

// A text read as a boolean, as the platform reads one: true when, after leading blanks, an
// optional sign and leading zeros, it begins with Y, y, T, t or a digit 1 to 9.
bool textBoolValue(std::string_view text);
// A text read as a number: the longest leading decimal number after leading blanks, 0 when there
// is none.
double textDoubleValue(std::string_view text);
// A property-list value read as a boolean: a boolean as itself, a number as not zero, a text by
// textBoolValue; nothing for anything else.
std::optional<bool> boolValue(const Value& value);

// The path without the extension of its last component ("LaunchImage.png" gives "LaunchImage",
// "a/b.c/d.png" gives "a/b.c/d"). A dot that begins the last component starts no extension
// (".png" stays), and trailing slashes go, as they do from every path the platform hands back.
std::string stringByDeletingPathExtension(std::string_view path);

// Texts are UTF-8; the platform counts and indexes them in UTF-16 code units. A byte that begins no
// valid UTF-8 sequence counts as one unit, as the replacement character it decodes to.

// The length in bytes of the valid UTF-8 sequence that starts `text`; 0 when none does (overlong
// forms, surrogates and values past U+10FFFF are not valid).
std::size_t utf8SequenceLength(std::string_view text);
// The number of UTF-16 code units of a UTF-8 text.
std::size_t utf16Length(std::string_view text);
// The text from UTF-16 unit `index` on; empty when the text is shorter. An index that falls inside
// a character outside the basic plane leaves its second half, an unpaired surrogate, which
// reads back as the replacement character U+FFFD.
std::string substringFromUtf16Index(std::string_view text, std::size_t index);

} // namespace foundation
