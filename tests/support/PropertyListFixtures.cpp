/*
 * Builds property lists of chosen shapes as bytes, for tests of the readers' limits. XML forms are
 * nested text inside a plist header. Binary forms lay out objects after the eight-byte header,
 * note each object's offset, and append the offset table and trailer through withTrailer.
 * binaryDictionary flattens nested BinaryObject values depth first into numbered objects, with the
 * dictionary as object 0, the top.
 */
#include "PropertyListFixtures.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace testing_support {

namespace {

// Writes the low size bytes of value, most significant first: 258 with size 2 gives 0x01 then
// 0x02.
void bigEndian(std::string& out, std::uint64_t value, int size) {
    for (int i = size - 1; i >= 0; --i)
        out += char(value >> (8 * i) & 0xFF);
}

constexpr int kRefSize = 4;

// The objects' offsets and the trailer after the objects; object 0 is the top.
std::string withTrailer(std::string out, const std::vector<std::uint64_t>& offsets) {
    constexpr int kOffsetSize = 4;
    // The offset table starts right after the last object, and its position is the trailer's last
    // field.
    auto table = out.size();
    for (auto offset : offsets)
        bigEndian(out, offset, kOffsetSize);
    // The trailer is 32 bytes: six zeros, the offset size, the reference size, then the object
    // count, top index 0 and table offset in 8 bytes each.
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
        // The count sits in the low four bits of the marker byte, which is why arrays hold fewer
        // than 15 references.
        out += char(0xA0 | refs.size());
        for (auto ref : refs)
            bigEndian(out, ref, kRefSize);
    }
    return withTrailer(out, offsets);
}

std::string chain(int depth, int referencesToNext) {
    // Depth 3 with 2 references gives the reference lists [1,1], [2,2] and an empty last array.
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
    // Depth 2 gives <dict><key>k</key><dict/></dict>, and depth 1 gives a lone <dict/>.
    return xmlPropertyList(repeat("<dict><key>k</key>", depth - 1) + "<dict/>" +
                           repeat("</dict>", depth - 1));
}

std::string binaryArrays(int depth) {
    return chain(depth, 1);
}

std::string binaryShared(int levels) {
    // Levels 3 writes four arrays but expands to eight copies of the innermost one.
    return chain(levels + 1, 2);
}

std::string binaryCycle() {
    // One array whose single reference is 0, its own index, which is also the top.
    return binary({{0}});
}

std::string binaryDictionaryWithKey(const std::u16string& key) {
    std::string out = "bplist00";
    // The dictionary is object 0 at offset 8, right after the header, followed by the key and the
    // empty array.
    std::vector<std::uint64_t> offsets{out.size()};
    out += char(0xD1); // a dictionary of one entry: key 1, value 2
    bigEndian(out, 1, kRefSize);
    bigEndian(out, 2, kRefSize);
    offsets.push_back(out.size());
    out += char(0x60 | key.size()); // a UTF-16 string of fewer than 15 units
    // Each UTF-16 unit takes two bytes, most significant first.
    for (auto unit : key)
        bigEndian(out, unit, 2);
    offsets.push_back(out.size());
    out += char(0xA0); // an empty array
    return withTrailer(out, offsets);
}

BinaryObject binaryInteger(std::int64_t value) {
    std::string out(1, char(0x13)); // 8 bytes
    bigEndian(out, std::uint64_t(value), 8);
    return {out, {}};
}

BinaryObject binaryReal(double value) {
    std::string out(1, char(0x23)); // 8 bytes
    // bit_cast keeps the double's bit pattern, written big-endian.
    bigEndian(out, std::bit_cast<std::uint64_t>(value), 8);
    return {out, {}};
}

BinaryObject binaryDate(double secondsFromTheReferenceDate) {
    std::string out(1, char(0x33));
    bigEndian(out, std::bit_cast<std::uint64_t>(secondsFromTheReferenceDate), 8);
    return {out, {}};
}

BinaryObject binaryData(const std::string& bytes) {
    // The byte count goes into the marker byte, so there is no length field and data stays under
    // 15 bytes.
    return {char(0x40 | bytes.size()) + bytes, {}};
}

BinaryObject binaryString(const std::string& ascii) {
    return {char(0x50 | ascii.size()) + ascii, {}};
}

BinaryObject binaryArray(std::vector<BinaryObject> items) {
    // An empty scalar marks an array, whose items binaryDictionary lays out as objects of their
    // own.
    return {{}, std::move(items)};
}

std::string binaryDictionary(const std::vector<std::pair<std::string, BinaryObject>>& entries) {
    // Object 0 is reserved first so the dictionary is the top; its bytes are known only once every
    // key and value has an index.
    std::vector<std::string> objects{{}}; // the dictionary is object 0, filled in last
    // An object takes the next index before its items do, so an array comes before its contents.
    // The lambda passes itself in to recurse.
    auto add = [&](auto& self, const BinaryObject& object) -> std::uint32_t {
        auto index = std::uint32_t(objects.size());
        objects.emplace_back(object.scalar);
        if (object.scalar.empty()) {
            std::string array(1, char(0xA0 | object.items.size()));
            for (auto& item : object.items)
                bigEndian(array, self(self, item), kRefSize);
            // Assigns through the index rather than a held reference, since the recursive
            // emplace_back calls may move the vector's elements.
            objects[index] = array;
        }
        return index;
    };
    std::string keys, values;
    for (auto& [key, value] : entries) {
        // Each entry adds its key and then its value, so the entry ("a", an integer) makes the key
        // object 1 and the value object 2.
        bigEndian(keys, add(add, binaryString(key)), kRefSize);
        bigEndian(values, add(add, value), kRefSize);
    }
    // The marker holds the entry count, followed by all key references and then all value
    // references.
    objects[0] = char(0xD0 | entries.size()) + keys + values;
    std::string out = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (auto& object : objects) {
        offsets.push_back(out.size());
        out += object;
    }
    return withTrailer(out, offsets);
}

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

} // namespace testing_support
