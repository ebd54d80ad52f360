/*
 * Checks Scanner's hex reading: blanks are skipped, including the two non-ASCII spaces, a 0x or 0X
 * prefix is taken, and the scan location moves past what was read.
 */
#include <foundation/Scanner.h>

#include <gtest/gtest.h>

namespace {

TEST(ScannerTest, HexNumbersAreReadAfterBlanksAndAnOptionalPrefix) {
    // A sentinel that shows a failed read leaves the value as it was.
    constexpr std::uint32_t untouched = 0xDEADBEEF;
    struct Case {
        const char* text;
        bool read;
        std::uint32_t value;
        std::size_t location;
    } cases[] = {
        {"FF0000", true, 0xFF0000, 6},
        {"ff00zz", true, 0xFF00, 4},
        {"  \t\n1a", true, 0x1A, 6},
        {"\xC2\xA0\xE3\x80\x80"
         "7",
         true, 7, 6}, // no-break space and ideographic space
        {"0x1F", true, 0x1F, 4},
        {"0X1f", true, 0x1F, 4},
        {"0xG", true, 0, 1},
        {"x12", false, untouched, 0},
        {"GGGGGG", false, untouched, 0},
        {"", false, untouched, 0},
        {"   ", false, untouched, 0},
        {"-12", false, untouched, 0},
        {"FFFFFFFF", true, 0xFFFFFFFF, 8},
        {"12345678", true, 0x12345678, 8},
        {"123456789", true, 0xFFFFFFFF, 9},
        {"100000000000000000000000000000000", true, 0xFFFFFFFF, 33},
        {"\xEF\xBF\xBD"
         "12",
         false, untouched, 0},
    };
    // Locations count bytes: the two spaces take five bytes, so the 7 ends at 6. A failed read
    // leaves the location at 0 even past blanks, and 0xG reads only the 0. Too many digits give
    // 0xFFFFFFFF but are still consumed.
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        foundation::Scanner scanner(c.text);
        std::uint32_t value = untouched;
        EXPECT_EQ(scanner.scanHexInt(value), c.read);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(scanner.scanLocation(), c.location);
    }
}

TEST(ScannerTest, ReadsGoOnFromTheScanLocation) {
    foundation::Scanner scanner("#12 34");
    std::uint32_t value = 0;
    EXPECT_FALSE(scanner.scanHexInt(value));
    scanner.setScanLocation(1);
    EXPECT_TRUE(scanner.scanHexInt(value));
    EXPECT_EQ(value, 0x12u);
    EXPECT_TRUE(scanner.scanHexInt(value));
    EXPECT_EQ(value, 0x34u);
    EXPECT_TRUE(scanner.isAtEnd());
    // A location past the end is clamped to the text's length.
    scanner.setScanLocation(99);
    EXPECT_EQ(scanner.scanLocation(), 6u);
}

} // namespace
