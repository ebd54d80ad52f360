/*
 * Checks Settings' text readers and its lower-cased name lookup.
 */
#include <container/Settings.h>

#include <gtest/gtest.h>

#include <string>

using container::Settings;

namespace {

TEST(SettingsTest, BooleanTexts) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"true", true}, {"yes", true},   {"1", true},    {"YES", true},  {"T", true},
        {"  y", true},  {"+0001", true}, {"-5", true},   {"007", true},  {"false", false},
        {"no", false},  {"0", false},    {"", false},    {"   ", false}, {"000", false},
        {"-0", false},  {"x1", false},   {"0x1", false}, {"on", false},  {" +true", true},
    };
    // After blanks and an optional sign, readBoolean is true for a first letter y or t in either
    // case. Otherwise it reads a whole number and is true when that number is not zero: 007 and -5
    // are true, while 000, -0 and 0x1 are false, since 0x1's number ends at the x.
    for (auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(Settings::readBoolean(c.text), c.expected);
    }
}

TEST(SettingsTest, NumberTexts) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"3000", 3000}, {" 29.5", 29.5}, {"2", 2}, {"12px", 12},  {"-4", -4}, {"+.5", 0.5}, {"1.", 1},
        {"abc", 0},     {"", 0},         {".", 0}, {"1e3", 1000}, {"1e", 1},  {"0x10", 0},  {"3.5.1", 3.5},
    };
    // readNumber reads the longest leading decimal number and ignores the rest: 12px is 12, 3.5.1
    // is 3.5, 1e is 1, and 0x10 stops after the 0.
    for (auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_DOUBLE_EQ(Settings::readNumber(c.text), c.expected);
    }
}

TEST(SettingsTest, NamesAreLookedUpLowerCased) {
    Settings settings;
    settings.set("SplashScreenDelay", "2500");
    EXPECT_EQ(settings.text("splashscreendelay"), "2500");
    EXPECT_EQ(settings.number("SPLASHSCREENDELAY"), 2500);
    EXPECT_FALSE(settings.boolean("FadeSplashScreen"));
}

} // namespace
