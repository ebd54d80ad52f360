/*
 * Checks the UTF-8 text helpers: length and cutting counted in UTF-16 units, comparison with digit
 * runs ordered by value, and removal of a path's extension.
 */
#include <foundation/Strings.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringsTest, TextsAreMeasuredAndCutInUtf16Units) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t length;
        std::string fromOne;
    } cases[] = {
        {"ascii", "#FF0000", 7, "FF0000"},
        {"empty", "", 0, ""},
        {"two-byte",
         "\xC3\xA9"
         "ab",
         3, "ab"},                                                                  // é
        {"three-byte", "#\xE7\xBA\xA2\xE8\x89\xB2", 3, "\xE7\xBA\xA2\xE8\x89\xB2"}, // #红色
        {"outside the basic plane",
         "\xF0\x9F\x98\x80"
         "FF",
         4,
         "\xEF\xBF\xBD"
         "FF"}, // 😀: a lone half
        {"stray continuation byte",
         "\x80"
         "AB",
         3, "AB"},
        {"truncated sequence", "#\xE7\xBA", 3, "\xE7\xBA"},
        {"overlong slash",
         "\xC0\xAF"
         "1",
         3,
         "\xAF"
         "1"},
        {"encoded surrogate", "\xED\xA0\x80", 3, "\xA0\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 4, "\x90\x80\x80"},
        {"invalid lead byte", "\xFF\xFE", 2, "\xFE"},
    };
    // Each byte that does not start a well-formed sequence counts as one unit. So the overlong,
    // surrogate and out-of-range cases measure one unit per byte, and cutting at 1 drops only
    // their first byte. A four-byte character counts as two units: index 1 falls between them, and
    // index 2 gives FF.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(foundation::utf16Length(c.text), c.length);
        EXPECT_EQ(foundation::substringFromUtf16Index(c.text, 1), c.fromOne);
    }
    EXPECT_EQ(foundation::substringFromUtf16Index("\xF0\x9F\x98\x80"
                                                  "FF",
                                                  2),
              "FF");
    EXPECT_EQ(foundation::substringFromUtf16Index("abc", 7), "");
    EXPECT_EQ(foundation::substringFromUtf16Index("abc", 0), "abc");
}

TEST(StringsTest, NumericCompareOrdersDigitRunsByValue) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"10.3", "7.0", 1}, {"6.1", "7.0", -1}, {"7.0", "7.0", 0},   {"7.0.1", "7.0", 1},
        {"7", "7.0", -1},   {"07.0", "7.0", 0}, {"8.0", "10.0", -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        // Digit runs compare by value, so 10 beats 7 and 07 equals 7. When all runs agree, the
        // text with more parts is the larger, as 7 against 7.0 and 7.0.1 against 7.0 show.
        EXPECT_EQ(foundation::compare(c.a, c.b, foundation::kNumericSearch), c.expected);
    }
    EXPECT_EQ(foundation::compare("10.3", "7.0"), -1)
        << "without the option, texts compare character by character";
}

TEST(StringsTest, DeletingThePathExtensionTouchesOnlyTheLastComponent) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"LaunchImage.png", "LaunchImage"},
        {"LaunchImage", "LaunchImage"},
        {"a/b.c/d.png", "a/b.c/d"},
        {"a/b.c/d", "a/b.c/d"},
        {"scratch..tiff", "scratch."},
        {".png", ".png"},
        {"dir/.hidden", "dir/.hidden"},
        {"bundle.app/", "bundle"},
        {"/", "/"},
        {"", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Only a dot that follows other characters of the last component starts an extension, so
        // .png and .hidden stay. Only one dot of scratch..tiff goes. A trailing slash is dropped
        // before bundle.app loses .app.
        EXPECT_EQ(foundation::stringByDeletingPathExtension(c.path), c.expected);
    }
}

} // namespace
