/*
 * Tests for parseOptions, always called with the bundle path /bundle. They cover device presets
 * and the overrides applied on top of them, the script path, and switches. They also check that
 * each usage error yields no options and a non-empty error message.
 */
#include <device/Options.h>

#include <gtest/gtest.h>

namespace {

// The fixed bundle path passed here is checked against result.options->bundle below.
device::ParseResult parse(std::vector<std::string> args) {
    return device::parseOptions(args, "/bundle");
}

TEST(OptionsTest, DevicesAndOverrides) {
    struct Case {
        std::vector<std::string> args;
        double width, height, scale;
        // std::nullopt is the expected idiom for --idiom none, while other gives 5 and pad gives
        // 1. With no arguments the defaults are 375x667 at scale 2 with idiom 0.
        std::optional<int> idiom;
    } cases[] = {
        {{}, 375, 667, 2, 0},
        {{"--device", "phone-480"}, 320, 480, 2, 0},
        {{"--device", "phone-736"}, 414, 736, 3, 0},
        {{"--device", "phone-812"}, 375, 812, 3, 0},
        {{"--device", "pad"}, 768, 1024, 2, 1},
        {{"--device", "pad", "--screen", "1024x768", "--scale", "1"}, 1024, 768, 1, 1},
        {{"--idiom", "none"}, 375, 667, 2, std::nullopt},
        {{"--idiom", "other", "--device", "phone-568"}, 320, 568, 2, 5},
    };
    for (auto& c : cases) {
        // Prints the argument list, so a failure shows which case broke.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        auto result = parse(c.args);
        ASSERT_TRUE(result.options) << result.error;
        EXPECT_EQ(result.options->width, c.width);
        EXPECT_EQ(result.options->height, c.height);
        EXPECT_EQ(result.options->scale, c.scale);
        EXPECT_EQ(result.options->idiom, c.idiom);
    }
}

TEST(OptionsTest, ScriptAndSwitches) {
    auto result =
        parse({"--hold-load", "--system-version", "6.1", "--orientation", "3", "--data", "/d", "s.jsonl"});
    ASSERT_TRUE(result.options);
    EXPECT_TRUE(result.options->holdLoad);
    EXPECT_EQ(result.options->systemVersion, "6.1");
    EXPECT_EQ(result.options->orientation, 3);
    EXPECT_EQ(result.options->data, "/d");
    EXPECT_EQ(result.options->bundle, "/bundle");
    EXPECT_EQ(result.options->script, "s.jsonl");
    // A lone "-" is taken as the script path, not as an option.
    EXPECT_EQ(parse({"-"}).options->script, "-");
}

TEST(OptionsTest, UsageErrors) {
    // Every case is malformed: an unknown device, a screen size without an x, a zero width, a
    // negative scale, an unknown idiom, orientation 7, --bundle without its value, an unknown
    // flag, and two scripts.
    std::vector<std::vector<std::string>> cases = {
        {"--device", "phone-999"},
        {"--screen", "100"},
        {"--screen", "0x5"},
        {"--scale", "-2"},
        {"--idiom", "watch"},
        {"--orientation", "7"},
        {"--bundle"},
        {"--frobnicate"},
        {"a", "b"},
    };
    for (auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        auto result = parse(args);
        EXPECT_FALSE(result.options);
        EXPECT_FALSE(result.error.empty());
    }
}

} // namespace
