/*
 * Tests the splash-screen plug-in's launch guide: a back view over the root view holding a paged
 * scroll view of three image pages, the last carrying a 立即体验 button. The helpers reach into that
 * tree by index: page(i) is the i-th scroll subview, and button() is the first subview of the
 * third page. A per-version flag kept in user defaults, read back from the file as a later run
 * would, limits the guide to once per short version. Boots with immediateHide's preferences show
 * the guide. Boots with the defaults, or with no short version, do not.
 */
#include "SplashScreenFixture.h"

#include <ui/Application.h>
#include <ui/Button.h>
#include <ui/Image.h>
#include <ui/ImageView.h>
#include <ui/Layer.h>
#include <ui/Screen.h>
#include <ui/ScrollView.h>

#include <foundation/UserDefaults.h>

#include <gtest/gtest.h>

namespace {

using testing_support::BundleCopy;

class LaunchGuideTest : public SplashScreenFixture {
protected:
    // A bundle whose splash goes at once when the page has loaded.
    static BundleCopy immediateHide() {
        BundleCopy bundle;
        // A delay of 0 with no fade lets the splash give way during the boot itself, so tests see
        // the guide without advancing time.
        bundle.preference("SplashScreenDelay", "0").preference("FadeSplashScreen", "false");
        return bundle;
    }
    static std::shared_ptr<ui::ImageView> page(int index) {
        return std::static_pointer_cast<ui::ImageView>(plugin()->scroll()->subviews().at(index));
    }
    static std::shared_ptr<ui::Button> button() {
        return std::static_pointer_cast<ui::Button>(page(2)->subviews().at(0));
    }
    static bool guideShows() {
        auto back = plugin()->backView();
        // The back view must be attached to the root view and be its topmost subview. A back view
        // that still exists but is detached counts as not showing.
        return back && back->superview() == rootView() && rootView()->subviews().back() == back;
    }
    // The flag as a later run would read it from the file.
    static foundation::Value storedFlags() {
        // A fresh UserDefaults loaded from the standard file sees only what was written, not
        // values held in memory.
        foundation::UserDefaults reread;
        reread.load(foundation::UserDefaults::standard().file());
        return reread.values();
    }
};

// The button is 150 x 40 and centred across: (375 - 150) / 2 = 112.5. Its y is the screen height
// minus 100 on the 480 and 568 phones (480 - 380, 568 - 468) and minus 120 on the larger screens
// (667 - 547, 1024 - 904). In landscape 568 x 320 the class follows the longer side, 568, but the
// offset comes off the height: 320 - 100 = 220, with x = (568 - 150) / 2 = 209.
TEST_F(LaunchGuideTest, TheButtonSitsLowerOnTheSmallerPhones) {
    struct Case {
        const char* name;
        Screen screen;
        int orientation;
        ui::Rect frame;
    } cases[] = {
        {"320 x 480", kPhone480, 1, {85, 380, 150, 40}},
        {"320 x 568", kPhone568, 1, {85, 468, 150, 40}},
        {"375 x 667", kPhone667, 1, {112.5, 547, 150, 40}},
        {"414 x 736", kPhone736, 1, {132, 616, 150, 40}},
        {"768 x 1024", kPad, 1, {309, 904, 150, 40}},
        {"375 x 812", kPhone812, 1, {112.5, 692, 150, 40}},
        {"568 x 320: class by the longer side, offset by the height", kPhone568, 3, {209, 220, 150, 40}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        bootWith(BundleCopy(), on(c.screen));
        ui::Screen::main().setInterfaceOrientation(c.orientation);
        plugin()->launchScrollView();
        EXPECT_EQ(button()->frame(), c.frame);
        auto screen = ui::Screen::main().bounds();
        // Content is three screen widths, and the third page starts at two widths.
        EXPECT_EQ(plugin()->scroll()->contentSize(), (ui::Size{3 * screen.width(), screen.height()}));
        EXPECT_EQ(page(2)->frame(), ui::Rect(2 * screen.width(), 0, screen.width(), screen.height()));
    }
}

// On 375 x 667 the content is 3 * 375 = 1125 wide, page i starts at 375 * i, and the pages load
// 1.png to 3.png.
TEST_F(LaunchGuideTest, TheGuideIsBuiltAsThreePagesWithTheButtonOnTheLast) {
    bootWith(immediateHide());
    ASSERT_TRUE(guideShows()) << "the splash gave way to the guide";
    auto back = plugin()->backView();
    EXPECT_EQ(back->frame(), ui::Rect(0, 0, 375, 667));
    EXPECT_EQ(back->backgroundColor(), ui::Color::white());
    auto scroll = plugin()->scroll();
    EXPECT_EQ(scroll->superview(), back);
    EXPECT_EQ(scroll->contentSize(), (ui::Size{1125, 667}));
    EXPECT_TRUE(scroll->isPagingEnabled());
    EXPECT_FALSE(scroll->showsHorizontalScrollIndicator());
    EXPECT_TRUE(scroll->showsVerticalScrollIndicator());
    EXPECT_TRUE(scroll->bounces());
    EXPECT_FALSE(scroll->delegate());
    ASSERT_EQ(scroll->subviews().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page(i)->frame(), ui::Rect(375.0 * i, 0, 375, 667));
        EXPECT_TRUE(page(i)->isUserInteractionEnabled());
        EXPECT_EQ(page(i)->contentMode(), ui::ContentModeScaleAspectFill);
        ASSERT_TRUE(page(i)->image());
        EXPECT_EQ(page(i)->image()->name(), std::to_string(i + 1) + ".png");
        EXPECT_EQ(page(i)->image()->renderingMode(), 1);
        EXPECT_EQ(page(i)->subviews().size(), i == 2 ? 1u : 0u);
    }
    auto b = button();
    EXPECT_EQ(b->buttonType(), ui::ButtonType::Custom);
    EXPECT_EQ(b->titleForState(ui::ControlStateNormal), "立即体验");
    EXPECT_EQ(b->titleColorForState(ui::ControlStateNormal), ui::Color::black());
    EXPECT_EQ(b->titleLabel()->font(), ui::Font::boldSystemFontOfSize(20));
    EXPECT_EQ(b->layer()->cornerRadius(), 5);
    EXPECT_EQ(b->layer()->borderWidth(), 1);
    EXPECT_EQ(b->layer()->borderColor(), ui::Color::named("lightGray"));
    EXPECT_TRUE(b->layer()->masksToBounds());
    EXPECT_FALSE(b->backgroundColor());
}

TEST_F(LaunchGuideTest, OnlyTouchUpInsideTheButtonRemovesTheGuide) {
    bootWith(immediateHide());
    // Five swipes stop at offset 750 (2 * 375), the third page.
    run(R"({"swipe":5})");
    EXPECT_EQ(plugin()->scroll()->contentOffset().x, 750) << "past the last page it only bounces";
    auto b = button();
    // A touch down then touchUp(false) must leave the guide in place; only the full tap on 立即体验
    // detaches it.
    b->touchDown();
    b->touchUp(false);
    EXPECT_TRUE(guideShows());
    run(R"({"tap":{"button":"立即体验"}})");
    EXPECT_FALSE(guideShows());
    EXPECT_TRUE(plugin()->backView()) << "the plug-in keeps what it built";
    EXPECT_TRUE(plugin()->scroll());
    // The centre of the 375 x 667 screen now hits inside the web view, so nothing of the guide
    // still catches touches there.
    auto touched = rootView()->hitTest({187.5, 333.5});
    ASSERT_TRUE(touched);
    EXPECT_TRUE(touched->isDescendantOf(controller()->webView().get())) << "the page takes touches again";
}

// The flag for 1.0.0 is written when the guide shows. A second boot of the same version builds no
// back view, even through show and hide calls. Changing the short version to 1.1.0 shows the guide
// again and adds a second flag beside the first.
TEST_F(LaunchGuideTest, TheGuideShowsOncePerVersion) {
    auto bundle = immediateHide();
    bootWith(bundle);
    EXPECT_TRUE(guideShows());
    EXPECT_EQ(storedFlags(), (foundation::Value{{"1.0.0", true}})) << "stored before the button is touched";

    bootWith(bundle);
    EXPECT_FALSE(plugin()->backView()) << "the same version again";
    run(R"({"call":[null,"SplashScreen","show",[]]})");
    run(R"({"call":[null,"SplashScreen","hide",[]]})");
    EXPECT_FALSE(plugin()->backView());

    bundle.info("<string>1.0.0</string>", "<string>1.1.0</string>");
    bootWith(bundle);
    EXPECT_TRUE(guideShows()) << "a new version";
    EXPECT_EQ(storedFlags(), (foundation::Value{{"1.0.0", true}, {"1.1.0", true}}));
}

// Default preferences give no guide and no flag, even three seconds on.
TEST_F(LaunchGuideTest, DefaultSettingsNeverShowTheGuide) {
    bootWith(BundleCopy());
    advanceMilliseconds(3000);
    EXPECT_FALSE(plugin()->backView());
    EXPECT_EQ(storedFlags(), foundation::Value::object());
}

TEST_F(LaunchGuideTest, WithoutAShortVersionThereIsNoGuideAndNoFlag) {
    for (const char* version : std::initializer_list<const char*>{"", nullptr}) {
        SCOPED_TRACE(version ? "empty" : "absent");
        auto bundle = immediateHide();
        // The short version entry is swapped for one with an empty string, or removed entirely.
        bundle.info("<key>CFBundleShortVersionString</key>\n\t<string>1.0.0</string>",
                    version ? "<key>CFBundleShortVersionString</key><string></string>" : "");
        bootWith(bundle);
        EXPECT_FALSE(plugin()->backView());
        EXPECT_EQ(storedFlags(), foundation::Value::object());
        EXPECT_EQ(logTexts(),
                  std::vector<std::string>{"launch guide: the app has no short version string "
                                           "(CFBundleShortVersionString), so the guide is not shown"});
    }
}

// Without 2.png the second page has no image and nothing is logged. The last page still has its
// button, and tapping it removes the guide.
TEST_F(LaunchGuideTest, AMissingPageLeavesItWhite) {
    auto bundle = immediateHide();
    bundle.remove("2.png");
    bootWith(bundle);
    EXPECT_FALSE(page(1)->image());
    EXPECT_TRUE(page(2)->image());
    run(R"({"swipe":2})");
    run(R"({"tap":{"button":"立即体验"}})");
    EXPECT_FALSE(guideShows());
    EXPECT_TRUE(logTexts().empty()) << "nothing is logged for a guide page";
}

} // namespace
