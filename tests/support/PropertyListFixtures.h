#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

// An object of a binary property list, for binaryDictionary: a scalar, encoded, or an array.
struct BinaryObject {
    std::string scalar;
    std::vector<BinaryObject> items; // an array's, when scalar is empty
};
BinaryObject binaryInteger(std::int64_t value);
BinaryObject binaryReal(double value);
BinaryObject binaryDate(double secondsFromTheReferenceDate);
BinaryObject binaryData(const std::string& bytes);         // fewer than 15 bytes
BinaryObject binaryString(const std::string& ascii);       // fewer than 15 characters
BinaryObject binaryArray(std::vector<BinaryObject> items); // fewer than 15
// A dictionary of such objects under ASCII keys of fewer than 15 characters.
std::string binaryDictionary(const std::vector<std::pair<std::string, BinaryObject>>& entries);

} // namespace testing_support
