#include "PropertyListFixtures.h"

#include <cstdint>
#include <vector>

namespace testing_support {

namespace {

void bigEndian(std::string& out, std::uint64_t value, int size) {
    for (int i = size - 1; i >= 0; --i)
        out += char(value >> (8 * i) & 0xFF);
}

constexpr int kRefSize = 4;

// The objects' offsets and the trailer after the objects; object 0 is the top.
std::string withTrailer(std::string out, const std::vector<std::uint64_t>& offsets) {
    constexpr int kOffsetSize = 4;
    auto table = out.size();
    for (auto offset : offsets)
        bigEndian(out, offset, kOffsetSize);
    out += std::string(6, '\0');
    out += char(kOffsetSize);
    out += char(kRefSize);
    bigEndian(out, offsets.size(), 8);
    bigEndian(out, 0, 8);
    bigEndian(out, table, 8);
    return out;
}

// Each object is an array (fewer than 15 references, of kRefSize bytes).
std::string binary(const std::vector<std::vector<std::uint32_t>>& arrays) {
    std::string out = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (auto& refs : arrays) {
        offsets.push_back(out.size());
        out += char(0xA0 | refs.size());
        for (auto ref : refs)
            bigEndian(out, ref, kRefSize);
    }
    return withTrailer(out, offsets);
}

std::string chain(int depth, int referencesToNext) {
    std::vector<std::vector<std::uint32_t>> arrays{std::size_t(depth)};
    for (int i = 0; i + 1 < depth; ++i)
        arrays[std::size_t(i)].assign(std::size_t(referencesToNext), std::uint32_t(i + 1));
    return binary(arrays);
}

} // namespace

std::string xmlPropertyList(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST "
           "1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">" +
           body + "</plist>\n";
}

std::string xmlArrays(int depth) {
    return xmlPropertyList(repeat("<array>", depth) + repeat("</array>", depth));
}

std::string xmlDictionaries(int depth) {
    return xmlPropertyList(repeat("<dict><key>k</key>", depth - 1) + "<dict/>" +
                           repeat("</dict>", depth - 1));
}

std::string binaryArrays(int depth) {
    return chain(depth, 1);
}

std::string binaryShared(int levels) {
    return chain(levels + 1, 2);
}

std::string binaryCycle() {
    return binary({{0}});
}

std::string binaryDictionaryWithKey(const std::u16string& key) {
    std::string out = "bplist00";
    std::vector<std::uint64_t> offsets{out.size()};
    out += char(0xD1); // a dictionary of one entry: key 1, value 2
    bigEndian(out, 1, kRefSize);
    bigEndian(out, 2, kRefSize);
    offsets.push_back(out.size());
    out += char(0x60 | key.size()); // a UTF-16 string of fewer than 15 units
    for (auto unit : key)
        bigEndian(out, unit, 2);
    offsets.push_back(out.size());
    out += char(0xA0); // an empty array
    return withTrailer(out, offsets);
}

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

} // namespace testing_support
