/*
 * Checks that named colours resolve to fixed RGBA hex values, that a name gives the same colour as
 * its accessor, and that lookup needs the exact name with the exact case.
 */
#include <ui/Color.h>

#include <gtest/gtest.h>

namespace {

TEST(ColorTest, NamedColoursHaveThePlatformsValues) {
    struct Case {
        const char* name;
        const char* hex;
    } cases[] = {
        {"black", "#000000ff"},  {"darkGray", "#555555ff"}, {"lightGray", "#aaaaaaff"},
        {"white", "#ffffffff"},  {"gray", "#808080ff"},     {"red", "#ff0000ff"},
        {"green", "#00ff00ff"},  {"blue", "#0000ffff"},     {"cyan", "#00ffffff"},
        {"yellow", "#ffff00ff"}, {"magenta", "#ff00ffff"},  {"orange", "#ff8000ff"},
        {"purple", "#800080ff"}, {"brown", "#996633ff"},    {"clear", "#00000000"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto color = ui::Color::named(c.name);
        ASSERT_TRUE(color);
        EXPECT_EQ(color->hex(), c.hex);
    }
    EXPECT_EQ(ui::Color::named("black"), ui::Color::black());
    // An empty name, a wrong case, a suffixed form and an unknown name all give nothing.
    for (auto unknown : {"", "Black", "darkgray", "blackColor", "pink"})
        EXPECT_FALSE(ui::Color::named(unknown)) << unknown;
}

} // namespace
