#pragma once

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

// The path without the extension of its last component ("LaunchImage.png" gives "LaunchImage",
// "a/b.c/d.png" gives "a/b.c/d"). A dot that begins the last component starts no extension
// (".png" stays), and trailing slashes go, as they do from every path the platform hands back.
std::string stringByDeletingPathExtension(std::string_view path);

} // namespace foundation
