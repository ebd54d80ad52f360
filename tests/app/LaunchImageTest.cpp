/*
 * Tests how the splash-screen plug-in names, loads and lays out its launch image. getImageName is
 * checked against Info.plist launch image entries, device records, accepted orientation masks and
 * orientations. getCurrentDevice is checked against screen size, scale and idiom, and
 * getCurrentOrientation against device orientations with the status bar as fallback. The remaining
 * tests boot a bundle copy with the first load held, so the splash stays up. They then check the
 * image view's name, frame and rotation, including layouts below 8.0 and a turn made while another
 * screen covers the splash. Missing, unreadable and truncated image files are covered too.
 */
#include "SplashScreenFixture.h"

#include <ui/Application.h>
#include <ui/Image.h>
#include <ui/ImageView.h>
#include <ui/Screen.h>
#include <ui/ViewController.h>

#include <foundation/Bundle.h>

#include <gtest/gtest.h>

#include <fstream>
#include <numbers>

namespace {

using testing_support::BundleCopy;
class LaunchImageTest : public SplashScreenFixture {
protected:
    // Boots the copy on `screen` with the first load held, and returns the splash's image view.
    std::shared_ptr<ui::ImageView> heldSplashImage(const BundleCopy& bundle, Screen screen,
                                                   const char* systemVersion, int orientation) {
        bootWith(bundle, on(screen, [&](device::Options& o) {
                     o.systemVersion = systemVersion;
                     o.orientation = orientation;
                     // holdLoad keeps the first page load from finishing, so the splash stays up
                     // while its image view is measured.
                     o.holdLoad = true;
                 }));
        return splashView<ui::ImageView>();
    }
};
using LaunchImageNameTest = testing_support::PlatformFixture;
using LaunchImageDeviceTest = testing_support::PlatformFixture;

// Supplies a fixed supportedInterfaceOrientations value to getImageName in place of a real
// controller.
class MaskController : public ui::ViewController {
public:
    explicit MaskController(int mask) : m_mask(mask) {}
    int supportedInterfaceOrientations() override { return m_mask; }

private:
    int m_mask;
};

// Sets one screen flag only when the longer side is 480, 568, 667 or 736. Any other length, such
// as 812, leaves all four false.
SplashDevice phoneWith(int longerSide) {
    SplashDevice d;
    d.phone = true;
    d.screen480 = longerSide == 480;
    d.screen568 = longerSide == 568;
    d.screen667 = longerSide == 667;
    d.screen736 = longerSide == 736;
    return d;
}

SplashDevice pad() {
    SplashDevice d;
    d.pad = true;
    return d;
}

// Loads a bundle whose Info.plist holds only an identifier and, if given, the launch image entry.
void loadInfo(const testing_support::TemporaryFolder& folder, const char* launchImageEntry) {
    // The entry is written after the UILaunchImageFile key as raw plist text, so its element type
    // (string or integer) comes from the caller.
    std::ofstream(folder.path() / "Info.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
        << "<key>CFBundleIdentifier</key><string>com.example.names</string>"
        << (launchImageEntry ? std::string("<key>UILaunchImageFile</key>") + launchImageEntry : "")
        << "</dict></plist>";
    // The same folder is rewritten and loaded for every case.
    foundation::Bundle::main().load(folder.path());
}

// With no entry the base is Default. A LaunchImage entry, with or without .png, gains -700 or
// -800. Lower-case launchimage.png is handled like Splash.png. An integer entry acts as absent. On
// a 736 phone, orientation 3 gives Default-Landscape-736h under mask 30 but Default-736h under
// mask 2. The 812 phone and an empty SplashDevice get the bare base.
TEST_F(LaunchImageNameTest, TheNameFollowsTheDeviceTheOrientationAndTheAcceptedOrientations) {
    const char* absent = nullptr;
    const char* catalogue = "<string>LaunchImage.png</string>";
    struct Case {
        const char* entry;
        SplashDevice device;
        int mask;
        int orientation;
        const char* expected;
    } cases[] = {
        {absent, phoneWith(480), 30, 1, "Default"},
        {absent, phoneWith(568), 30, 3, "Default-568h"},
        {absent, phoneWith(667), 30, 1, "Default-667h"},
        {absent, phoneWith(736), 30, 1, "Default-736h"},
        {absent, phoneWith(736), 30, 3, "Default-Landscape-736h"},
        {absent, phoneWith(736), 2, 3, "Default-736h"},
        {absent, phoneWith(736), 24, 1, "Default-Landscape-736h"},
        {absent, pad(), 30, 4, "Default-Landscape"},
        {absent, pad(), 30, 2, "Default-Portrait"},
        {absent, pad(), 0, 3, "Default-Portrait"},
        {absent, pad(), 16, 1, "Default-Landscape"},
        {absent, phoneWith(812), 30, 1, "Default"},
        {absent, SplashDevice{}, 30, 1, "Default"},
        {catalogue, phoneWith(480), 30, 1, "LaunchImage-700"},
        {catalogue, phoneWith(568), 30, 1, "LaunchImage-700-568h"},
        {catalogue, phoneWith(667), 30, 1, "LaunchImage-800-667h"},
        {catalogue, phoneWith(736), 2, 1, "LaunchImage-800-Portrait-736h"},
        {catalogue, phoneWith(736), 2, 3, "LaunchImage-800-736h"},
        {catalogue, phoneWith(736), 30, 3, "LaunchImage-800-Landscape-736h"},
        {catalogue, phoneWith(736), 24, 2, "LaunchImage-800-Portrait-Landscape-736h"},
        {catalogue, pad(), 30, 3, "LaunchImage-700-Landscape"},
        {catalogue, pad(), 30, 1, "LaunchImage-700-Portrait"},
        {catalogue, phoneWith(812), 30, 1, "LaunchImage"},
        {"<string>LaunchImage</string>", phoneWith(568), 30, 1, "LaunchImage-700-568h"},
        {"<string>launchimage.png</string>", phoneWith(568), 30, 1, "launchimage-568h"},
        {"<string>Splash.png</string>", phoneWith(568), 30, 1, "Splash-568h"},
        {"<string>Splash.png</string>", pad(), 30, 1, "Splash-Portrait"},
        {"<string>Splash.png</string>", phoneWith(480), 30, 1, "Splash"},
        {"<integer>7</integer>", phoneWith(667), 30, 1, "Default-667h"}, // not a name: as if absent
    };
    testing_support::TemporaryFolder folder;
    // One plug-in instance serves all cases; only the loaded Info.plist and the arguments change.
    auto plugin = std::make_shared<SplashScreenPlugin>();
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry ? c.entry : "(no entry)") + " -> " + c.expected);
        loadInfo(folder, c.entry);
        MaskController delegate(c.mask);
        EXPECT_EQ(plugin->getImageName(c.orientation, delegate, c.device), c.expected);
    }
}

// The longer side decides the screen flag after dropping the fraction, so 667.9 counts as 667.
// Retina is true at scale 2 and false at scale 3. A missing idiom counts as a phone. Idiom 5 sets
// neither phone nor pad, and no screen flag either, though the longer side is 568.
TEST_F(LaunchImageDeviceTest, TheDeviceRecordGoesByIdiomAndTheLongerSideInWholePoints) {
    struct Case {
        const char* name;
        ui::Size screen;
        double scale;
        std::optional<int> idiom;
        SplashDevice expected;
    } cases[] = {
        {"320 x 480", {320, 480}, 2, 0, {true, false, true, false, false, false, true}},
        {"568 x 320, the longer side counts",
         {568, 320},
         2,
         0,
         {true, false, false, true, false, false, true}},
        {"375 x 667.9 drops the fraction",
         {375, 667.9},
         2,
         0,
         {true, false, false, false, true, false, true}},
        {"414 x 736 at scale 3", {414, 736}, 3, 0, {true, false, false, false, false, true, false}},
        {"375 x 812 has no screen flag", {375, 812}, 3, 0, {true, false, false, false, false, false, false}},
        {"a pad", {768, 1024}, 2, 1, {false, true, false, false, false, false, true}},
        {"no idiom to ask: a phone",
         {320, 568},
         2,
         std::nullopt,
         {true, false, false, true, false, false, true}},
        {"another idiom", {320, 568}, 2, 5, {false, false, false, false, false, false, true}},
    };
    auto plugin = std::make_shared<SplashScreenPlugin>();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Screen::main().configure(c.screen, c.scale);
        ui::Device::current().configure("10.3", c.idiom, 1);
        auto d = plugin->getCurrentDevice();
        // Fields are gathered into vectors so a mismatch prints all seven at once.
        EXPECT_EQ(
            (std::vector<bool>{d.phone, d.pad, d.screen480, d.screen568, d.screen667, d.screen736, d.retina}),
            (std::vector<bool>{c.expected.phone, c.expected.pad, c.expected.screen480, c.expected.screen568,
                               c.expected.screen667, c.expected.screen736, c.expected.retina}));
    }
}

// The status bar is booted at orientation 4. Device orientations 5, 6 and 0 defer to it, while 1,
// 2 and 3 are used as they are.
TEST_F(LaunchImageTest, AFlatOrUnknownDeviceOrientationDefersToTheStatusBar) {
    BundleCopy bundle;
    bundle.allOrientations();
    bootWith(bundle, [](device::Options& o) { o.orientation = 4; });
    ASSERT_EQ(ui::Application::shared().statusBarOrientation(), 4);
    struct Case {
        int device;
        int expected;
    } cases[] = {{5, 4}, {6, 4}, {0, 4}, {3, 3}, {1, 1}, {2, 2}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.device);
        ui::Device::current().setOrientation(c.device);
        EXPECT_EQ(plugin()->getCurrentOrientation(), c.expected);
    }
}

// The image covers the view keeping its aspect: a 320 x 480 image in a 375 x 667 view scales by
// 667 / 480 to 444.67 x 667. A quarter turn is applied only in these phone rows with orientation 3
// or 4 below 736 points. On 6.1 the frame moves up 20 under the status bar.
TEST_F(LaunchImageTest, TheImageCoversTheViewAndTurnsOnlyOnSmallerPhonesInLandscape) {
    const ui::AffineTransform quarterTurn = ui::AffineTransform::rotation(std::numbers::pi / 2);
    struct Case {
        const char* name;
        Screen screen;
        const char* systemVersion;
        int orientation;
        bool smallImageAs667h; // a 320 x 480 picture under the 667-point name
        const char* image;
        ui::Rect frame;
        bool turned;
    } cases[] = {
        {"a 320 x 480 image in a 375 x 667 view",
         kPhone667,
         "10.3",
         1,
         true,
         "Default-667h",
         {0, 0, 444.6666666666667, 667},
         false},
        {"a portrait image turned for landscape",
         kPhone667,
         "10.3",
         3,
         false,
         "Default-667h",
         {0, 0, 667, 375},
         true},
        {"the same below 8.0, where the view is turned",
         kPhone667,
         "7.1",
         4,
         false,
         "Default-667h",
         {0, 0, 667, 375},
         true},
        {"below 7.0 the image moves under the status bar",
         kPhone480,
         "6.1",
         1,
         false,
         "Default",
         {0, -20, 320, 480},
         false},
        {"from 7.0 on it does not", kPhone480, "7.0", 1, false, "Default", {0, 0, 320, 480}, false},
        {"736-point phones are never turned",
         kPhone736,
         "10.3",
         3,
         false,
         "Default-Landscape-736h",
         {0, 0, 736, 414},
         false},
        {"nor are pads", kPad, "10.3", 4, false, "Default-Landscape", {0, 0, 1024, 768}, false},
        {"an 812-point phone shows the plain name",
         kPhone812,
         "10.3",
         1,
         false,
         "Default",
         {0, 0, 375, 812},
         false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        BundleCopy bundle;
        bundle.allOrientations();
        if (c.smallImageAs667h)
            bundle.remove("Default-667h@2x.png").place("launch-320x480.png", "Default-667h.png");
        auto image = heldSplashImage(bundle, c.screen, c.systemVersion, c.orientation);
        ASSERT_TRUE(image && image->image());
        EXPECT_EQ(image->image()->name(), c.image);
        EXPECT_EQ(image->frame(), c.frame);
        // Only the linear part is compared, with a tolerance, because a rotation built from pi / 2
        // leaves a cosine that is not exactly zero.
        auto t = image->transform();
        auto expected = c.turned ? quarterTurn : ui::AffineTransform{};
        EXPECT_NEAR(t.a, expected.a, 1e-12);
        EXPECT_NEAR(t.b, expected.b, 1e-12);
        EXPECT_NEAR(t.c, expected.c, 1e-12);
        EXPECT_NEAR(t.d, expected.d, 1e-12);
    }
}

// Below 8.0 the window stays portrait and the controller's view is turned inside it, so the screen
// and the status bar measure differently in the view's coordinates than in the window's.
TEST_F(LaunchImageTest, BelowEightTheImageIsLaidOutInTheTurnedViewsCoordinates) {
    struct Case {
        const char* name;
        Screen screen;
        const char* systemVersion;
        int orientation;
        bool landscapePicture; // Default@2x.png replaced by a 960 x 640 picture
        ui::Rect frame;
        bool turned;
    } cases[] = {
        {"pad, 6.1, upright", kPad, "6.1", 1, false, {0, -20, 768, 1024}, false},
        {"pad, 6.1, landscape right", kPad, "6.1", 3, false, {0, -20, 1024, 768}, false},
        {"pad, 6.1, landscape left", kPad, "6.1", 4, false, {0, -20, 1024, 768}, false},
        {"480-point phone, 7.1, a landscape picture turned: cover scaling",
         kPhone480,
         "7.1",
         3,
         true,
         {0, 0, 480, 720},
         true},
        {"the same on 6.1", kPhone480, "6.1", 3, true, {0, 0, 480, 720}, true},
        {"480-point phone, 6.1, the portrait picture turned to match",
         kPhone480,
         "6.1",
         3,
         false,
         {0, -20, 480, 320},
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        BundleCopy bundle;
        bundle.allOrientations();
        if (c.landscapePicture)
            bundle.remove("Default@2x.png").place("launch-960x640.png", "Default@2x.png");
        auto image = heldSplashImage(bundle, c.screen, c.systemVersion, c.orientation);
        ASSERT_TRUE(image && image->image());
        EXPECT_EQ(image->frame(), c.frame);
        EXPECT_EQ(image->transform().isIdentity(), !c.turned);
    }
}

// The controller's view is laid out again when a full-screen screen over it goes; the device may
// have turned meanwhile, and the splash must measure the view as it then lies in the window.
TEST_F(LaunchImageTest, TheImageFollowsATurnMadeWhileAScreenCoveredTheSplash) {
    BundleCopy bundle;
    bundle.allOrientations();
    bootWith(bundle, on(kPad, [](device::Options& o) {
                 o.systemVersion = "6.1";
                 o.holdLoad = true;
             }));
    // Presenting cover takes the root view out of the window, so the rotation happens while the
    // splash is off screen. The dismissal lays the view out again, and the image must then follow
    // orientation 3.
    auto cover = std::make_shared<ui::ViewController>();
    controller()->presentViewController(cover, false, nullptr);
    ASSERT_FALSE(rootView()->window());
    run(R"({"rotate":3})");
    ASSERT_EQ(ui::Application::shared().statusBarOrientation(), 3);
    controller()->dismissViewControllerAnimated(false, nullptr);
    auto image = splashView<ui::ImageView>();
    ASSERT_TRUE(image && image->image());
    // Pad on 6.1 after the turn: the landscape name at 1024 x 768, shifted up 20.
    EXPECT_EQ(image->image()->name(), "Default-Landscape");
    EXPECT_EQ(image->frame(), ui::Rect(0, -20, 1024, 768));
}

// A missing file and a file that is not an image both leave the image view without an image and
// with an empty frame. The warning is logged once at boot and once by the explicit updateImage
// call, hence two identical lines.
TEST_F(LaunchImageTest, AMissingOrUnreadableImageLeavesTheImageViewEmpty) {
    struct Case {
        const char* name;
        const char* fixture; // put in place of the image; none: no image at all
    } cases[] = {{"missing", nullptr}, {"not a picture", "not-an-image.txt"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        BundleCopy bundle;
        bundle.remove("Default-667h@2x.png");
        if (c.fixture)
            bundle.place(c.fixture, "Default-667h@2x.png");
        bootWith(bundle, [](device::Options& o) { o.holdLoad = true; });
        auto image = splashView<ui::ImageView>();
        ASSERT_TRUE(image);
        EXPECT_FALSE(image->image());
        EXPECT_EQ(image->frame(), ui::Rect()) << "no layout without an image";
        plugin()->updateImage();
        EXPECT_EQ(logTexts(), std::vector<std::string>(
                                  2, "WARNING: The splashscreen image named Default-667h was not found"));
    }
}

// The image is made from its file's header, as the platform makes it: pixel data cut short draws
// what it can and does not lose the image.
TEST_F(LaunchImageTest, AnImageCutShortAfterItsHeaderIsShownAtTheSizeItDeclares) {
    // The truncated file declares 160 x 240. Covering 375 x 667 scales by 667 / 240, giving 160 *
    // 667 / 240 = 444.67 wide by 667 high, and nothing is logged.
    BundleCopy bundle;
    bundle.remove("Default-667h@2x.png").place("launch-truncated.png", "Default-667h@2x.png");
    bootWith(bundle, [](device::Options& o) { o.holdLoad = true; });
    auto image = splashView<ui::ImageView>();
    ASSERT_TRUE(image && image->image());
    EXPECT_EQ(image->image()->size(), (ui::Size{160, 240}));
    EXPECT_DOUBLE_EQ(image->frame().width(), 160 * 667 / 240.0); // scaled to cover the 375 x 667 view
    EXPECT_DOUBLE_EQ(image->frame().height(), 667);
    EXPECT_TRUE(logTexts().empty());
}

} // namespace
