/*
 * Checks the property list reader and writer. Values round-trip through XML. XML or binary input
 * is refused with an error text when it nests past limits::kMaxNestingDepth, holds too many
 * objects, contains itself, holds a NUL in a string, or holds a date the XML form cannot spell. A
 * binary dictionary with a repeated key keeps the last value, and binary data and dates read as
 * the texts the XML form uses. The byte inputs come from the PropertyListFixtures helpers.
 */
#include "support/PropertyListFixtures.h"

#include <foundation/Limits.h>
#include <foundation/PropertyList.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace foundation;
using namespace testing_support;

namespace {

TEST(PropertyListTest, RoundTripsThroughXML) {
    Value value = {{"text", "中文"}, {"n", -3}, {"yes", true}, {"list", {1, "two"}}, {"real", 1.5}};
    auto parsed = parsePropertyList(writePropertyListXML(value));
    ASSERT_TRUE(parsed.value);
    EXPECT_EQ(*parsed.value, value);
    // Empty input gives no value at all, not an empty one.
    EXPECT_FALSE(parsePropertyList("").value);
}

TEST(PropertyListTest, NestingPastTheLimitIsRefusedBeforeItIsRead) {
    const int limit = limits::kMaxNestingDepth;
    struct Case {
        const char* name;
        std::string bytes;
        std::string refusal; // empty: read
    } cases[] = {
        {"XML at the limit", xmlArrays(limit), ""},
        {"XML one past", xmlArrays(limit + 1), "nested deeper than 512 levels"},
        {"XML 100,000 deep", xmlArrays(100'000), "nested deeper than"},
        {"XML dictionaries one past", xmlDictionaries(limit + 1), "nested deeper than"},
        {"XML with closing tags hidden in a comment",
         xmlPropertyList(repeat("<array>", 300) + "<!--" + repeat("</array>", 300) + "-->" +
                         repeat("<array>", limit + 1 - 300) + repeat("</array>", limit + 1)),
         "nested deeper than"},
        {"binary at the limit", binaryArrays(limit), ""},
        {"binary one past", binaryArrays(limit + 1), "nested deeper than 512 levels"},
        {"binary 100,000 deep", binaryArrays(100'000), "nested deeper than"},
        {"binary 40,000 deep", binaryArrays(40'000), "nested deeper than"},
        {"binary sharing one object 2^40 times", binaryShared(40), "holds more than 1000000 objects"},
        {"binary containing itself", binaryCycle(), "contains itself"},
    };
    // The comment case opens 300 arrays and hides 300 closing tags in a comment. It then opens
    // limit + 1 - 300 more, so the real depth is limit + 1, and the hidden closers must not count.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = parsePropertyList(c.bytes);
        if (c.refusal.empty()) {
            ASSERT_TRUE(parsed.value) << parsed.error;
            // Walks down the first element of each level from the outermost array. The innermost
            // array is empty, so a read at the limit counts exactly limit arrays.
            int depth = 1;
            for (auto* v = &*parsed.value; !v->empty(); v = &v->front())
                ++depth;
            EXPECT_EQ(depth, limit);
        } else {
            EXPECT_FALSE(parsed.value);
            EXPECT_NE(parsed.error.find(c.refusal), std::string::npos) << parsed.error;
        }
    }
}

// The plist library aborts the process when asked for such a string, so it never gets one.
TEST(PropertyListTest, AStringHoldingANulIsRefused) {
    // The lengths given to the string constructors keep the NUL inside the text; built from the
    // literal alone, the text would end at the NUL.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"XML", xmlPropertyList(std::string("<dict><key>k</key><string>a\0b</string></dict>", 45))},
        {"binary, a UTF-16 key", binaryDictionaryWithKey(std::u16string(u"\u00e9\u0000k", 3))},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = parsePropertyList(c.bytes);
        EXPECT_FALSE(parsed.value);
        EXPECT_NE(parsed.error.find("NUL"), std::string::npos) << parsed.error;
    }
    // The same key without the NUL reads, so the refusal comes from the NUL and not from the
    // UTF-16 key.
    EXPECT_TRUE(parsePropertyList(binaryDictionaryWithKey(u"\u00e9k")).value);
}

// As the XML reader reads such a dictionary, so what is saved reads back as what was read.
TEST(PropertyListTest, ABinaryDictionaryNamingAKeyTwiceKeepsTheLast) {
    auto read = readPropertyList(
        binaryDictionary({{"k", binaryInteger(1)}, {"other", binaryInteger(0)}, {"k", binaryInteger(2)}}));
    ASSERT_TRUE(read.list) << read.error;
    EXPECT_EQ(read.list->valueForKey("k"), 2);
    EXPECT_EQ(read.list->value(), Value({{"k", 2}, {"other", 0}}));
    auto xml = read.list->xml();
    // find and rfind agree only when the key is written once in the saved XML.
    EXPECT_EQ(xml.find("<key>k</key>"), xml.rfind("<key>k</key>")) << xml;
}

// As the XML form spells them, so a dump shows what the file holds.
TEST(PropertyListTest, DataAndDatesReadAsTheirTexts) {
    auto parsed = parsePropertyList(binaryDictionary({
        {"empty", binaryData("")},
        {"one", binaryData("\x01")},
        {"two", binaryData("\x01\x02")},
        {"three", binaryData("\x01\x02\x03")},
        {"high", binaryData("\xff\xfe\xfd\xfc")},
        {"day", binaryDate(86401)},
        {"before", binaryDate(-1)},
        {"last", binaryDate(252423993599.5)},
    }));
    ASSERT_TRUE(parsed.value) << parsed.error;
    // Data come out as base64: one byte gives two padding characters (AQ==), two bytes give one,
    // three give none. Dates count seconds from 2001-01-01T00:00:00Z, so 86401 is a day and a
    // second later and -1 is the second before; the half second in the last date is dropped.
    EXPECT_EQ(*parsed.value, Value({{"empty", ""},
                                    {"one", "AQ=="},
                                    {"two", "AQI="},
                                    {"three", "AQID"},
                                    {"high", "//79/A=="},
                                    {"day", "2001-01-02T00:00:01Z"},
                                    {"before", "2000-12-31T23:59:59Z"},
                                    {"last", "9999-12-31T23:59:59Z"}}));
}

// The XML form the defaults are saved in spells the years 1 to 9999 only: a binary date outside them
// would come back as another.
TEST(PropertyListTest, DatesTheXMLFormCannotSpellAreRefused) {
    struct Case {
        const char* name;
        double seconds;
        bool read;
    } cases[] = {
        {"the first second of the year 1", -63113904000, true},
        {"the last second of 9999", 252423993599.9, true},
        {"the year 10000", 252423993600, false},
        {"before the year 1", -63113904000.5, false},
        {"not a number", std::nan(""), false},
        {"infinitely late", HUGE_VAL, false},
    };
    // Half a second before the first second of the year 1 is already refused, while 252423993599.9
    // still lies in 9999. NaN and infinity are refused with the same text.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = parsePropertyList(binaryDictionary({{"d", binaryDate(c.seconds)}}));
        EXPECT_EQ(parsed.value.has_value(), c.read);
        EXPECT_EQ(parsed.error, c.read ? "" : "a date outside the years 1 to 9999");
    }
}

} // namespace
