/*
 * Checks the structure of property-list bytes before the library parses them, and returns a
 * refusal text, or an empty one when nothing is wrong. Bytes starting with the binary magic go to
 * BinaryShape; all others are scanned as XML tags. BinaryShape reads the 32-byte trailer, then
 * walks references from the top object with an explicit stack. For each object it keeps a state, a
 * height and an expanded count. A shared object is finished once and reused on every later
 * reference, which keeps the walk linear while still counting the copies the library would make.
 */
#include "PropertyListShape.h"

#include "Limits.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace foundation {

namespace {

// Dates count seconds from 2001-01-01T00:00:00Z: 0001-01-01T00:00:00Z, and the end of 9999.
constexpr double kEarliestDate = -63113904000;
// A date passes when it is at least kEarliestDate and strictly below this bound.
constexpr double kEndOfLatestDate = 252423993600;

// These refusal texts are shared by the XML and binary checks.
std::string tooDeep() {
    return fmt::format("nested deeper than {} levels", limits::kMaxNestingDepth);
}

std::string nulInAString() {
    return "a string holds a NUL character";
}

std::string tooMany() {
    return fmt::format("holds more than {} objects", limits::kMaxPropertyListObjects);
}

// XML: counts the dict and array elements open at each point. Comments, character data,
// processing instructions and the document type are skipped as an XML reader skips them.
std::string checkXML(std::string_view text) {
    // Checked first, so the offset of the first NUL is reported.
    if (auto nul = text.find('\0'); nul != std::string_view::npos) // no XML holds one
        return fmt::format("a NUL byte at offset {}", nul);
    // Returns the index just past the end marker, or the text's size when the marker is missing,
    // which ends the scan.
    auto skipPast = [&](std::size_t from, std::string_view end) {
        auto at = text.find(end, from);
        return at == std::string_view::npos ? text.size() : at + end.size();
    };
    int depth = 0;
    std::size_t objects = 0;
    // When no further '<' is found, find returns npos, which is past the end and stops the loop.
    for (std::size_t i = text.find('<'); i < text.size(); i = text.find('<', i)) {
        auto rest = text.substr(i);
        if (rest.starts_with("<!--")) {
            i = skipPast(i, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            i = skipPast(i, "]]>");
        } else if (rest.starts_with("<?")) {
            i = skipPast(i, "?>");
        } else if (rest.starts_with("<!")) { // a document type, perhaps with an internal subset
            auto close = text.find('>', i);
            auto bracket = text.find('[', i);
            // When a '[' comes before the first '>', the internal subset is skipped up to "]>".
            i = bracket < close ? skipPast(bracket, "]>") : skipPast(i, ">");
        } else {
            bool closing = rest.starts_with("</");
            auto nameStart = i + (closing ? 2 : 1);
            // A tag name ends at white space, '/', '>' or the end of the text.
            auto nameEnd = std::min(text.find_first_of(" \t\r\n/>", nameStart), text.size());
            auto name = text.substr(nameStart, nameEnd - nameStart);
            auto end = text.find('>', nameStart);
            // An unclosed tag ends the scan without a refusal; the library judges the rest.
            if (end == std::string_view::npos)
                break;
            // end is at least nameStart, so end - 1 never falls before the '<'.
            bool empty = text[end - 1] == '/';
            // Every opening or self-closing element except plist counts, keys included:
            // <dict><key>a</key><true/></dict> counts 3. Closing tags do not count.
            if (!closing && name != "plist" && ++objects > limits::kMaxPropertyListObjects)
                return tooMany();
            if (name == "dict" || name == "array") {
                // A stray closing tag never takes the depth below 0. An opening tag is refused
                // when it would go past the limit, whether or not it closes at once.
                if (closing)
                    depth = std::max(depth - 1, 0);
                else if (depth + 1 > limits::kMaxNestingDepth)
                    return tooDeep();
                else if (!empty) // an empty one, <array/>, is a level too but closes at once
                    ++depth;
            }
            i = end + 1;
        }
    }
    return {};
}

// Binary: a table of objects that refer to one another by number. Walks the references from the
// top object depth first with an explicit stack, finishing each container once.
class BinaryShape {
public:
    // Holds only a view, so the bytes must outlive the check.
    explicit BinaryShape(std::string_view bytes) : m_bytes(bytes) {}

    // The count is bounded before the per-object vectors are sized, so their memory stays within
    // the limit.
    std::string check() {
        if (!readTrailer())
            return "damaged";
        if (m_objectCount > limits::kMaxPropertyListObjects)
            return tooMany();
        m_state.assign(m_objectCount, State::Unseen);
        m_height.assign(m_objectCount, 0);
        m_expanded.assign(m_objectCount, 0);
        return walk();
    }

private:
    // Open marks a container that is on the walk's stack, so meeting it again means a cycle.
    enum class State : std::uint8_t { Unseen, Open, Done };
    // refsAt is the offset of the first reference. A dictionary's refCount covers its keys and its
    // values.
    struct Container {
        std::size_t refsAt;
        std::uint64_t refCount;
    };
    // next is the index of the next reference to read. expanded starts at 1 for the container
    // itself.
    struct Frame {
        std::uint64_t object;
        Container container;
        std::uint64_t next;
        int deepestChild;
        std::uint64_t expanded;
    };

    // Reads a big-endian unsigned number of 1 to 8 bytes; the bytes 01 02 read as 258. The bounds
    // test subtracts rather than adds, so it cannot wrap.
    std::optional<std::uint64_t> number(std::size_t at, std::size_t size) const {
        if (size < 1 || size > 8 || at > m_bytes.size() || m_bytes.size() - at < size)
            return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value = value << 8 | static_cast<unsigned char>(m_bytes[at + i]);
        return value;
    }

    // In the trailer, byte 6 gives the offset size and byte 7 the reference size. The 8-byte
    // fields at 8, 16 and 24 give the object count, the top object and the start of the offset
    // table.
    bool readTrailer() {
        constexpr std::size_t kHeader = 8, kTrailer = 32;
        if (m_bytes.size() < kHeader + kTrailer)
            return false;
        auto trailer = m_bytes.size() - kTrailer;
        m_offsetSize = static_cast<unsigned char>(m_bytes[trailer + 6]);
        m_refSize = static_cast<unsigned char>(m_bytes[trailer + 7]);
        auto count = number(trailer + 8, 8), top = number(trailer + 16, 8), table = number(trailer + 24, 8);
        // The offset table must lie after the header and before the trailer, and all its entries
        // must fit in that space. With 2-byte offsets and 20 bytes between the table and the
        // trailer, at most 10 objects pass.
        if (!count || !top || !table || m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 ||
            m_refSize > 8 || *count == 0 || *top >= *count || *table < kHeader || *table > trailer ||
            *count > (trailer - *table) / m_offsetSize)
            return false;
        m_objectCount = *count;
        m_top = *top;
        m_table = *table;
        return true;
    }

    // The container at that object number, nullopt for anything else; false when damaged.
    bool containerAt(std::uint64_t object, std::optional<Container>& out) const {
        out.reset();
        // object is below m_objectCount, which readTrailer bounded, so the entry lies inside the
        // table.
        auto offset = number(m_table + object * m_offsetSize, m_offsetSize);
        // An object must start after the 8-byte header and before the offset table.
        if (!offset || *offset < 8 || *offset >= m_table)
            return false;
        auto marker = static_cast<unsigned char>(m_bytes[*offset]);
        int kind = marker >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD) // array, set, dictionary
            return true;
        std::size_t at = *offset;
        auto length = objectLength(at);
        if (!length)
            return false;
        std::uint64_t count = *length;
        std::uint64_t refs = kind == 0xD ? count * 2 : count;
        // Rejects counts whose doubling would wrap; refs is not used before this test.
        if (kind == 0xD && count > UINT64_MAX / 2)
            return false;
        // All references must fit before the offset table.
        if (at > m_table || refs > (m_table - at) / m_refSize)
            return false;
        out = Container{at, refs};
        return true;
    }

    // The length in the marker at `at`, or in the integer object after it when the marker says 0xF;
    // `at` moves past both.
    std::optional<std::uint64_t> objectLength(std::size_t& at) const {
        // Callers only pass offsets below m_table, so this byte exists. For the bytes AF 11 01 00,
        // the low nibble F sends the length to the integer after it. That integer's marker 0x11
        // means 2 bytes, so the length is 256 and at moves 4 bytes.
        std::uint64_t length = static_cast<unsigned char>(m_bytes[at++]) & 0xF;
        if (length != 0xF)
            return length;
        if (at >= m_table)
            return std::nullopt;
        auto intMarker = static_cast<unsigned char>(m_bytes[at]);
        std::size_t size = std::size_t(1) << (intMarker & 0xF);
        // A following object that is not an integer, or an integer wider than 8 bytes, counts as
        // damaged.
        auto n = (intMarker >> 4) == 1 ? number(at + 1, size) : std::nullopt;
        if (n)
            at += 1 + size;
        return n;
    }

    // Whether the object is a string holding a NUL character, which the library cannot hand out.
    bool holdsNul(std::uint64_t object) const {
        auto offset = number(m_table + object * m_offsetSize, m_offsetSize);
        if (!offset || *offset >= m_table)
            return false;
        auto marker = static_cast<unsigned char>(m_bytes[*offset]);
        int kind = marker >> 4;
        if (kind != 0x5 && kind != 0x6) // ASCII, UTF-16
            return false;
        std::size_t at = *offset;
        auto length = objectLength(at);
        if (!length)
            return false;
        std::uint64_t count = *length;
        // A UTF-16 unit is NUL only when both of its bytes are zero; for ASCII, both indexes below
        // name the same byte.
        std::size_t unit = kind == 0x6 ? 2 : 1;
        if (at > m_table || count > (m_table - at) / unit)
            return false; // damaged: the library refuses it
        for (std::size_t i = 0; i < count; ++i)
            if (m_bytes[at + i * unit] == 0 && m_bytes[at + i * unit + unit - 1] == 0)
                return true;
        return false;
    }

    // Whether the object is a date the XML form cannot spell, so a save would not read back as it
    // was read: one outside the years 1 to 9999 (or not a number at all).
    bool dateOutOfRange(std::uint64_t object) const {
        auto offset = number(m_table + object * m_offsetSize, m_offsetSize);
        // Only the marker 0x33, an 8-byte big-endian double, is checked; every other object
        // passes.
        if (!offset || *offset >= m_table || static_cast<unsigned char>(m_bytes[*offset]) != 0x33)
            return false;
        auto bits = number(*offset + 1, 8);
        if (!bits || *offset + 9 > m_table)
            return false; // damaged: the library refuses it
        auto seconds = std::bit_cast<double>(*bits);
        // Written as a negated range test, so a NaN, which fails both comparisons, is refused.
        return !(seconds >= kEarliestDate && seconds < kEndOfLatestDate);
    }

    std::string scalarProblem(std::uint64_t object) const {
        if (holdsNul(object))
            return nulInAString();
        if (dateOutOfRange(object))
            return "a date outside the years 1 to 9999";
        return {};
    }

    // A container's height is one more than its deepest child, so an empty container has height 1
    // and a scalar 0.
    void finish(Frame& frame) {
        m_state[frame.object] = State::Done;
        m_height[frame.object] = frame.deepestChild + 1;
        m_expanded[frame.object] = frame.expanded;
    }

    // The sum is capped just above the limit, so sums of shared subtrees cannot overflow but still
    // exceed it. An array holding the same 1000-item array twice expands to 1 + 1001 + 1001 =
    // 2003.
    static void addChild(Frame& parent, int height, std::uint64_t expanded) {
        parent.deepestChild = std::max(parent.deepestChild, height);
        parent.expanded =
            std::min<std::uint64_t>(parent.expanded + expanded, limits::kMaxPropertyListObjects + 1);
    }

    std::string walk() {
        std::optional<Container> top;
        if (!containerAt(m_top, top))
            return "damaged";
        // A scalar at the top only needs its own checks.
        if (!top)
            return scalarProblem(m_top);
        std::vector<Frame> stack{{m_top, *top, 0, 0, 1}};
        m_state[m_top] = State::Open;
        while (!stack.empty()) {
            // frame refers into the vector and is fetched anew on each pass, because push_back may
            // move the frames.
            auto& frame = stack.back();
            if (frame.expanded > limits::kMaxPropertyListObjects)
                return tooMany();
            if (frame.next == frame.container.refCount) {
                finish(frame);
                // Copied before pop_back, which would leave frame dangling.
                Frame done = frame;
                stack.pop_back();
                if (!stack.empty())
                    addChild(stack.back(), m_height[done.object], done.expanded);
                continue;
            }
            auto child = number(frame.container.refsAt + frame.next++ * m_refSize, m_refSize);
            if (!child || *child >= m_objectCount)
                return "damaged: a reference out of range";
            // A finished object is not walked again; its stored height and count are reused.
            if (m_state[*child] == State::Done) {
                addChild(frame, m_height[*child], m_expanded[*child]);
                continue;
            }
            // An open child is an ancestor still on the stack.
            if (m_state[*child] == State::Open)
                return "damaged: an object contains itself";
            std::optional<Container> container;
            if (!containerAt(*child, container))
                return "damaged";
            if (!container) {
                if (auto problem = scalarProblem(*child); !problem.empty())
                    return problem;
                m_state[*child] = State::Done; // its height is 0, it expands to itself
                m_expanded[*child] = 1;
                addChild(frame, 0, 1);
                continue;
            }
            // The stack holds the containers open now. With the limit already reached, one more
            // would go past it, as in the XML check.
            if (stack.size() >= std::size_t(limits::kMaxNestingDepth))
                return tooDeep();
            m_state[*child] = State::Open;
            stack.push_back({*child, *container, 0, 0, 1});
        }
        // The top's total is checked again once every frame has been finished.
        return m_expanded[m_top] > limits::kMaxPropertyListObjects ? tooMany() : std::string();
    }

    std::string_view m_bytes;
    std::size_t m_offsetSize{0};
    std::size_t m_refSize{0};
    std::uint64_t m_objectCount{0};
    std::uint64_t m_top{0};
    // Object data lies between the 8-byte header and this offset, which is why every object offset
    // is checked against it.
    std::uint64_t m_table{0};
    std::vector<State> m_state;
    std::vector<int> m_height;
    std::vector<std::uint64_t> m_expanded;
};

} // namespace

// Any bytes without the binary magic are checked as XML.
std::string checkPropertyListShape(std::string_view bytes) {
    if (bytes.starts_with("bplist00"))
        return BinaryShape(bytes).check();
    return checkXML(bytes);
}

} // namespace foundation
