#pragma once

#include <string>
#include <string_view>

namespace foundation {

// Looks at a property list's structure without building it, in time and memory linear in its size
// and without recursion: the property list library and our conversion of its result both recurse
// once per level, and the library's binary reader copies an object once per reference to it.
// Returns what is wrong (nested deeper than limits::kMaxNestingDepth, more objects than
// limits::kMaxPropertyListObjects, an object that contains itself, references out of range, a
// string holding a NUL character, which the library aborts the process on, a binary date outside
// the years 1 to 9999, which the XML form we save in cannot spell), or an empty text; anything
// else about the list is left to the library.
std::string checkPropertyListShape(std::string_view bytes);

} // namespace foundation
