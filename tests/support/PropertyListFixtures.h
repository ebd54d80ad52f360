#pragma once

#include <string>

namespace testing_support {

// Property lists of a chosen shape, for the readers' limits.

// `text`, `times` over.
std::string repeat(const std::string& text, int times);

// `depth` arrays, each holding the next, the innermost empty.
std::string xmlArrays(int depth);
// `depth` dictionaries, each holding the next under the key "k", the innermost empty.
std::string xmlDictionaries(int depth);
// A whole XML property list around `body`.
std::string xmlPropertyList(const std::string& body);

// The binary form of xmlArrays.
std::string binaryArrays(int depth);
// `levels` arrays, each referring twice to the next: small on disk, 2^levels objects expanded.
std::string binaryShared(int levels);
// An array that holds itself.
std::string binaryCycle();
// A dictionary holding an empty array under `key` (fewer than 15 units), written in UTF-16.
std::string binaryDictionaryWithKey(const std::u16string& key);

} // namespace testing_support
