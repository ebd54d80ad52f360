#include "support/PropertyListFixtures.h"

#include <foundation/Limits.h>
#include <foundation/PropertyList.h>

#include <gtest/gtest.h>

#include <string>

using namespace foundation;
using namespace testing_support;

namespace {

TEST(PropertyListTest, RoundTripsThroughXML) {
    Value value = {{"text", "中文"}, {"n", -3}, {"yes", true}, {"list", {1, "two"}}, {"real", 1.5}};
    auto parsed = parsePropertyList(writePropertyListXML(value));
    ASSERT_TRUE(parsed.value);
    EXPECT_EQ(*parsed.value, value);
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
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = parsePropertyList(c.bytes);
        if (c.refusal.empty()) {
            ASSERT_TRUE(parsed.value) << parsed.error;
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
    EXPECT_TRUE(parsePropertyList(binaryDictionaryWithKey(u"\u00e9k")).value);
}

TEST(PropertyListTest, DatesReadAsSecondsFromTheReferenceDate) {
    auto parsed = parsePropertyList(xmlPropertyList("<date>2001-01-02T00:00:01Z</date>"));
    ASSERT_TRUE(parsed.value);
    EXPECT_EQ(*parsed.value, 86401.0);
}

} // namespace
