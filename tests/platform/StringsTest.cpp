#include <foundation/Strings.h>

#include <gtest/gtest.h>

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

} // namespace
