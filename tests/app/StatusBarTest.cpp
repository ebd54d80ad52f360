/*
 * Exercises the StatusBar plugin inside a simulated app. Each test boots a phone from a fresh copy
 * of the sample bundle, with its Info.plist and config.xml edited, then drives the plugin in three
 * ways: JSON commands sent to run(), direct calls on the plugin, or CallRecords pushed onto the
 * page's command queue. bootWith must come first in every test, because page(), plugin() and app()
 * read the controller it creates. Expectations check the frames of the controller's view, web view
 * and background view, the application's style and hidden flag, and the logged "result" events.
 * Time moves only through advance on the shared main queue, so delayed layouts are checked at
 * exact instants.
 */
#include "support/AppFixture.h"

#include <Plugins/StatusBar/StatusBarExtension.h>
#include <Plugins/StatusBar/StatusBarPlugin.h>

#include <container/CallRecord.h>
#include <container/CommandQueue.h>
#include <container/WebView.h>
#include <container/WebViewController.h>
#include <ui/Application.h>
#include <ui/Layer.h>
#include <ui/Screen.h>
#include <ui/View.h>

#include <foundation/MainQueue.h>
#include <foundation/PropertyList.h>

#include <algorithm>
#include <fstream>

using testing_support::AppFixture;

namespace {

using ui::Rect;
// The main queue counts in nanoseconds, so every duration below is written as a multiple of this
// value.
constexpr foundation::MainQueue::Nanoseconds kMillisecond = 1'000'000;

// Frames are compared as JSON so a failing expectation prints the rectangle readably and a case
// can expect null where there is no view.
nlohmann::json frameOf(const std::shared_ptr<ui::View>& view) {
    return view->frame().toJson();
}

nlohmann::json rectJson(Rect rect) {
    return rect.toJson();
}

using TextEdits = std::vector<std::pair<std::string, std::string>>;

// The fixture owns the temporary bundle folder, which the booted device reads from. bootWith
// replaces the folder only after releasing the device.
class StatusBarTest : public AppFixture {
protected:
    // Boots a 320 x 568 phone of that system version in that orientation, with a bundle that allows
    // every orientation, has these information keys (null removes one) and these texts of its
    // config.xml replaced.
    void bootWith(const std::string& version = "10.3", int orientation = 1,
                  const nlohmann::json& infoKeys = nlohmann::json::object(),
                  const TextEdits& configEdits = {}) {
        // The running device is released before the bundle it was booted from is replaced on the
        // next line.
        m_device.reset();
        m_bundle = std::make_unique<testing_support::TemporaryFolder>();
        auto root = m_bundle->path();
        std::filesystem::copy(testing_support::sampleBundle(), root,
                              std::filesystem::copy_options::recursive);

        auto plistPath = (root / "Info.plist").string();
        auto info = *foundation::parsePropertyList(*foundation::readFile(plistPath)).value;
        // All four orientations are allowed so that tests can boot or rotate into any of
        // orientations 1 to 4.
        info["UISupportedInterfaceOrientations"] = {
            "UIInterfaceOrientationPortrait", "UIInterfaceOrientationPortraitUpsideDown",
            "UIInterfaceOrientationLandscapeLeft", "UIInterfaceOrientationLandscapeRight"};
        // Overrides are applied after the orientation list, so they win over it. A JSON null
        // erases the key, so {"UIViewControllerBasedStatusBarAppearance": null} boots with that
        // key absent.
        for (auto& [key, value] : infoKeys.items()) {
            if (value.is_null())
                info.erase(key);
            else
                info[key] = value;
        }
        // The plist is always written back as XML, whatever format the sample used.
        std::ofstream(plistPath) << foundation::writePropertyListXML(info);

        auto configPath = (root / "config.xml").string();
        auto config = *foundation::readFile(configPath);
        // Each edit replaces only the first occurrence of its text, working on the text already
        // edited by earlier pairs. If a text is not found, the failed ASSERT returns from bootWith
        // before boot runs, with the missing text printed.
        for (auto& [from, to] : configEdits) {
            auto at = config.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            config.replace(at, from.size(), to);
        }
        std::ofstream(configPath) << config;

        // With a 20-point bar, this 320 x 568 portrait screen leaves 320 x 548 below the bar, the
        // figure many cases below expect.
        boot([&](device::Options& o) {
            o.bundle = root;
            o.width = 320;
            o.height = 568;
            o.systemVersion = version;
            o.orientation = orientation;
        });
        // The splash holds the interface still until it has faded out after the load.
        advance(3'000 * kMillisecond);
        // Clearing the log means events("result") in a test sees only what happened after boot.
        clearLog();
    }

    // The current controller is read afresh on every call, so these helpers follow a re-boot
    // inside one test.
    std::shared_ptr<container::WebViewController> page() const {
        return container::WebViewController::current();
    }
    std::shared_ptr<StatusBarPlugin> plugin() const {
        // dynamic_pointer_cast yields null if the instance registered as "StatusBar" is not a
        // StatusBarPlugin.
        return std::dynamic_pointer_cast<StatusBarPlugin>(page()->getCommandInstance("StatusBar"));
    }
    ui::Application& app() const { return ui::Application::shared(); }

    void call(const std::string& action, const nlohmann::json& args = nlohmann::json::array(),
              const nlohmann::json& id = "s1") {
        // Sends [id, "StatusBar", action, args] through the same JSON channel a page uses. The
        // default id "s1" gives every call a callback id, so any answer would be logged.
        run(nlohmann::json{{"call", {id, "StatusBar", action, args}}}.dump());
    }
    // A call whose arguments need not be valid JSON text (invalid UTF-8 inside a string).
    void callDirect(const std::string& action, nlohmann::json args, std::optional<std::string> id = "s1") {
        // Bypasses JSON text, so raw bytes in strings reach the plugin unchanged. Passing
        // std::nullopt as the id makes a call that has no callback id.
        page()->commandQueue()->execute(
            container::CallRecord::create(std::move(id), "StatusBar", action, std::move(args)));
    }
    void advance(foundation::MainQueue::Nanoseconds duration) {
        // Runs the queued main-queue work whose time falls within the duration.
        foundation::MainQueue::shared().advance(duration);
    }

    std::unique_ptr<testing_support::TemporaryFolder> m_bundle;
};

// Only landscape orientations 3 and 4 swap, and only rectangles taller than wide. The swapped
// result also gets a zero origin: in orientation 3, {300,7,20,568} becomes {0,0,568,20}. Wide,
// square or empty rectangles come back unchanged.
TEST_F(StatusBarTest, InvertFrameIfNeededSwapsOnlyUprightRectanglesInLandscape) {
    bootWith();
    struct Case {
        int orientation;
        Rect in, out;
    } cases[] = {
        {1, {0, 0, 320, 568}, {0, 0, 320, 568}}, {2, {0, 0, 320, 568}, {0, 0, 320, 568}},
        {3, {0, 0, 320, 568}, {0, 0, 568, 320}}, {4, {0, 0, 320, 568}, {0, 0, 568, 320}},
        {3, {300, 7, 20, 568}, {0, 0, 568, 20}}, {3, {10, 5, 568, 320}, {10, 5, 568, 320}},
        {4, {3, 4, 50, 50}, {3, 4, 50, 50}},     {4, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " " << rectJson(c.in));
        // Each case rotates first and asserts the bar orientation, so the swap is judged against
        // the orientation the plugin sees at that moment.
        run(nlohmann::json{{"rotate", c.orientation}}.dump());
        ASSERT_EQ(app().statusBarOrientation(), c.orientation);
        EXPECT_EQ(plugin()->invertFrameIfNeeded(c.in), c.out);
    }
}

// Without the overlay on 10.3, the web view starts 20 points down and loses 20 points of height.
// In portrait that is 568 - 20 = 548; in landscape it is 320 - 20 = 300. The background view takes
// the top 20-point strip across the full width.
TEST_F(StatusBarTest, TheWebViewIsLaidOutByOrientationSystemVersionAndOverlay) {
    struct Case {
        const char* version;
        int orientation;
        bool overlays;
        nlohmann::json controllerView, webView, background; // background: null when detached
    } cases[] = {
        {"10.3", 1, false, {0, 0, 320, 568}, {0, 20, 320, 548}, {0, 0, 320, 20}},
        {"10.3", 1, true, {0, 0, 320, 568}, {0, 0, 320, 568}, nullptr},
        {"10.3", 3, false, {0, 0, 568, 320}, {0, 20, 568, 300}, {0, 0, 568, 20}},
        {"10.3", 2, false, {0, 0, 320, 568}, {0, 20, 320, 548}, {0, 0, 320, 20}},
        // Below 8.0 the screen stays portrait: the bar lies along a long side or the bottom edge.
        {"7.1", 3, false, {0, 0, 320, 568}, {0, 20, 568, 300}, {0, 0, 568, 20}},
        {"7.1", 4, true, {0, 0, 320, 568}, {0, 0, 568, 320}, nullptr},
        {"7.1", 2, false, {0, 0, 320, 568}, {0, 20, 320, 548}, {0, 0, 320, 20}},
        // Below 7.0 the controller's view takes the application frame and nothing else moves.
        {"6.1", 1, false, {0, 20, 320, 548}, {0, 0, 320, 548}, nullptr},
        {"6.1", 3, false, {0, 0, 300, 568}, {0, 0, 568, 300}, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.version << " / " << c.orientation << " / overlay " << c.overlays);
        // Every case boots anew, so no overlay or frame from an earlier case carries over.
        bootWith(c.version, c.orientation);
        ASSERT_EQ(app().statusBarOrientation(), c.orientation);
        plugin()->setStatusBarOverlaysWebView(c.overlays);
        plugin()->resizeWebView();
        EXPECT_EQ(frameOf(page()->view()), c.controllerView);
        EXPECT_EQ(frameOf(page()->webView()), c.webView);
        auto background = plugin()->statusBarBackgroundView();
        // A background view that is out of the hierarchy counts as null, whatever frame it still
        // holds.
        EXPECT_EQ(background->superview() ? frameOf(background) : nlohmann::json(), c.background);
        // On 6.1 the plugin reports the overlay as on even after being told false.
        EXPECT_EQ(plugin()->statusBarOverlaysWebView(), c.overlays || c.version == std::string("6.1"));
    }
}

// A hex text is taken only if it begins with '#' and is at least 7 UTF-16 units long; otherwise
// the previous colour stays. Three CJK characters plus the hash make 4 units, too short, and three
// emoji make 1 + 3 x 2 = 7, long enough. Digits are read after the first character: a blank is
// skipped, a 0x prefix is accepted, reading stops at a non-digit ("#12ZZZZ" gives 0x12), and the
// low six digits become the colour. Non-text arguments or texts with no digits give black.
TEST_F(StatusBarTest, HexColoursQualifyByHashAndUtf16LengthAndReadAfterTheFirstCharacter) {
    bootWith();
    const std::string none = "unchanged";
    struct Case {
        const char* name;
        nlohmann::json argument; // the whole argument list
        std::string hex;         // the stored and painted colour
    } cases[] = {
        {"red", {"#FF0000"}, "#ff0000ff"},
        {"lower case", {"#00ff7f"}, "#00ff7fff"},
        {"too short", {"#F00"}, none},
        {"no hash", {"FF0000"}, none},
        {"a number takes the default", {255}, "#000000ff"},
        {"absent takes the default", nlohmann::json::array(), "#000000ff"},
        {"null takes the default", {nullptr}, "#000000ff"},
        {"an object takes the default", nlohmann::json::array({nlohmann::json::object()}), "#000000ff"},
        {"no hex digits", {"#GGGGGG"}, "#000000ff"},
        {"eight digits: the low six", {"#12345678"}, "#345678ff"},
        {"past eight digits saturates", {"#123456789A"}, "#ffffffff"},
        {"blank then digits", {"# 00FF00"}, "#00ff00ff"},
        {"0x prefix", {"#0x0000FF"}, "#0000ffff"},
        {"digits then junk", {"#12ZZZZ"}, "#000012ff"},
        {"three chinese characters are too short", {"#红色的"}, none},
        {"six chinese characters qualify", {"#红色的红色的"}, "#000000ff"},
        {"two emoji are five units", {"#😀😀"}, none},
        {"three emoji are seven units", {"#😀😀😀"}, "#000000ff"},
        {"a very long text", {"#" + std::string(100000, 'F')}, "#ffffffff"},
    };
    // Before each case the colour is reset to #010203, so a colour left unchanged can be told
    // apart from the black default.
    auto sentinel = ui::Color{1 / 255.0, 2 / 255.0, 3 / 255.0, 1};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        plugin()->_backgroundColorByHexString("#010203");
        ASSERT_EQ(plugin()->statusBarBackgroundColor(), sentinel);
        call("backgroundColorByHexString", c.argument);
        // For cases marked unchanged, the expected colour is the reset colour.
        auto expected = c.hex == none ? sentinel.hex() : c.hex;
        ASSERT_TRUE(plugin()->statusBarBackgroundColor());
        EXPECT_EQ(plugin()->statusBarBackgroundColor()->hex(), expected);
        // Both the stored colour and the paint of the background view must match.
        EXPECT_EQ(plugin()->statusBarBackgroundView()->backgroundColor()->hex(), expected);
    }

    callDirect("backgroundColorByHexString", {"#\xFF\xFE\xFD\xFC\xFB\xFA"}); // 7 units, no digits
    EXPECT_EQ(plugin()->statusBarBackgroundColor()->hex(), "#000000ff");
    // The broken byte comes before the digits, and the result is black rather than the colour
    // those digits spell.
    callDirect("backgroundColorByHexString", {"#\xFF"
                                              "ABCDEF"}); // the digits follow a broken byte
    EXPECT_EQ(plugin()->statusBarBackgroundColor()->hex(), "#000000ff");
    plugin()->_backgroundColorByHexString("");
    EXPECT_EQ(plugin()->statusBarBackgroundColor()->hex(), "#000000ff");
    // None of these calls answers, even though each carried a callback id.
    EXPECT_TRUE(events("result").empty());
}

// Only known lower-case names recolour the view. "pink" and "Red" leave the view as it was, and a
// number paints it black. The stored hex colour is never set by a name.
TEST_F(StatusBarTest, NamedColoursRecolourTheViewButAreNotStored) {
    bootWith();
    plugin()->setStatusBarOverlaysWebView(false);
    call("backgroundColorByName", {"red"});
    EXPECT_EQ(plugin()->statusBarBackgroundView()->backgroundColor()->hex(), "#ff0000ff");
    EXPECT_FALSE(plugin()->statusBarBackgroundColor());
    call("backgroundColorByName", {"pink"});
    call("backgroundColorByName", {"Red"});
    EXPECT_EQ(plugin()->statusBarBackgroundView()->backgroundColor()->hex(), "#ff0000ff");
    call("backgroundColorByName", {42});
    EXPECT_EQ(plugin()->statusBarBackgroundView()->backgroundColor()->hex(), "#000000ff");

    // A view made later has the last hex colour, or none when none was ever given.
    plugin()->setStatusBarOverlaysWebView(true);
    // Turning the overlay off again attaches a background view painted from the stored hex colour.
    // Before any hex colour was given, that view has no colour.
    plugin()->setStatusBarOverlaysWebView(false);
    EXPECT_FALSE(plugin()->statusBarBackgroundView()->backgroundColor());
    call("backgroundColorByHexString", {"#336699"});
    call("backgroundColorByName", {"blue"});
    plugin()->setStatusBarOverlaysWebView(true);
    plugin()->setStatusBarOverlaysWebView(false);
    // The named blue applied in between is not what the later view shows; the stored #336699 is.
    EXPECT_EQ(plugin()->statusBarBackgroundView()->backgroundColor()->hex(), "#336699ff");
    EXPECT_TRUE(events("result").empty());
}

// Only false and a numeric zero (including -0.0) turn the overlay off. Absent, null, texts,
// objects and lists all count as on.
TEST_F(StatusBarTest, OverlayArgumentsOfEveryKind) {
    bootWith();
    struct Case {
        const char* name;
        nlohmann::json arguments;
        bool overlays;
    } cases[] = {
        {"absent", nlohmann::json::array(), true},
        {"null", {nullptr}, true},
        {"true", {true}, true},
        {"false", {false}, false},
        {"zero", {0}, false},
        {"one", {1}, true},
        {"negative", {-3}, true},
        {"fraction", {0.5}, true},
        {"negative zero", {-0.0}, false},
        {"the text false", {"false"}, true},
        {"the text 0", {"0"}, true},
        {"an object", nlohmann::json::array({nlohmann::json::object({{"on", false}})}), true},
        {"a list", nlohmann::json::array({nlohmann::json::array({false})}), true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the opposite value, so a call that was ignored fails the check.
        plugin()->setStatusBarOverlaysWebView(!c.overlays);
        call("overlaysWebView", c.arguments);
        EXPECT_EQ(plugin()->statusBarOverlaysWebView(), c.overlays);
        EXPECT_EQ(plugin()->statusBarBackgroundView()->superview() != nullptr, !c.overlays);
    }
    EXPECT_TRUE(events("result").empty());

    // Setting the value it has lays nothing out again.
    page()->webView()->setFrame({1, 2, 3, 4});
    // The frame {1,2,3,4} surviving this call shows that no layout ran.
    call("overlaysWebView", {true});
    EXPECT_EQ(frameOf(page()->webView()), rectJson({1, 2, 3, 4}));

    // Below 7.0 the overlay stays on whatever the page asks.
    bootWith("6.1");
    call("overlaysWebView", {false});
    EXPECT_TRUE(plugin()->statusBarOverlaysWebView());
    EXPECT_FALSE(plugin()->statusBarBackgroundView()->superview());
}

TEST_F(StatusBarTest, HideAndShowMoveTheBackgroundViewAndTheWebView) {
    bootWith();
    auto p = plugin();
    p->setStatusBarOverlaysWebView(false);
    auto background = p->statusBarBackgroundView();
    background->setFrame({5, 0, 320, 20}); // the origin is kept across a hide and show

    // Hiding detaches and hides the background view and gives the web view the whole 320 x 568
    // screen.
    call("hide");
    EXPECT_TRUE(app().isStatusBarHidden());
    EXPECT_FALSE(background->superview());
    EXPECT_TRUE(background->isHidden());
    EXPECT_EQ(frameOf(page()->webView()), rectJson({0, 0, 320, 568}));

    page()->webView()->setFrame({1, 2, 3, 4});
    call("hide"); // already hidden: not even a re-layout
    EXPECT_EQ(frameOf(page()->webView()), rectJson({1, 2, 3, 4}));

    run(R"({"status-bar-frame":[0,0,320,40]})"); // no effect while hidden: the bar has no frame
    // Show reattaches the background view to the controller's view at its kept origin {5,0}. The
    // web view goes back 20 points down, not the 40 sent while the bar was hidden.
    call("show");
    EXPECT_FALSE(app().isStatusBarHidden());
    EXPECT_EQ(background->superview(), page()->view());
    EXPECT_FALSE(background->isHidden());
    EXPECT_EQ(frameOf(background), rectJson({5, 0, 320, 20}));
    EXPECT_EQ(frameOf(page()->webView()), rectJson({0, 20, 320, 548}));

    // With the overlay on, show clears the hidden flag but leaves the view detached.
    call("overlaysWebView", {true});
    call("hide");
    call("show");
    EXPECT_FALSE(background->superview());
    EXPECT_FALSE(background->isHidden());
    EXPECT_EQ(frameOf(page()->webView()), rectJson({0, 0, 320, 568}));
    call("show"); // already showing: the detached view stays detached
    EXPECT_FALSE(background->superview());
    EXPECT_TRUE(events("result").empty());
}

// Controller-based appearance is on when the key is absent or true on 7.0 and later, off when the
// key is false or 0, and off on 6.1 whatever the key says. When it is on, style and hiding are
// also recorded on the controller, so its preferred style and hidden answers follow them. When it
// is off, the controller keeps 0 and false while the application still changes.
TEST_F(StatusBarTest, AppearanceGoesThroughTheControllerOrTheApplication) {
    struct Case {
        const char* name;
        const char* version;
        nlohmann::json key; // UIViewControllerBasedStatusBarAppearance; null: absent
        bool throughController;
    } cases[] = {
        {"absent on 10.3", "10.3", nullptr, true},
        {"absent on 7.0", "7.0", nullptr, true},
        {"true", "10.3", true, true},
        {"false", "10.3", false, false},
        {"the number 0", "10.3", 0, false},
        {"absent on 6.1", "6.1", nullptr, false},
        {"true on 6.1", "6.1", true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null key value makes bootWith erase the key from Info.plist.
        bootWith(c.version, 1, {{"UIViewControllerBasedStatusBarAppearance", c.key}});
        auto p = plugin();
        EXPECT_EQ(p->uiviewControllerBasedStatusBarAppearance(), c.throughController);

        // The sample's "lightcontent" setting already applied at set-up.
        EXPECT_EQ(app().statusBarStyle(), 1);
        call("styleDefault");
        EXPECT_EQ(app().statusBarStyle(), 0);
        // Black opaque gives style 1, the same value the light content setting gave.
        call("styleBlackOpaque");
        EXPECT_EQ(app().statusBarStyle(), 1);
        call("hide");
        EXPECT_TRUE(app().isStatusBarHidden());

        auto controller = page();
        if (c.throughController) {
            EXPECT_EQ(sb_statusBarStyle(*controller), 1);
            EXPECT_EQ(sb_hideStatusBar(*controller), true);
            EXPECT_EQ(controller->preferredStatusBarStyle(), 1);
            EXPECT_TRUE(controller->prefersStatusBarHidden());
        } else {
            EXPECT_FALSE(sb_statusBarStyle(*controller));
            EXPECT_FALSE(sb_hideStatusBar(*controller));
            EXPECT_EQ(controller->preferredStatusBarStyle(), 0);
            EXPECT_FALSE(controller->prefersStatusBarHidden());
        }
        call("show");
        EXPECT_FALSE(app().isStatusBarHidden());
        EXPECT_TRUE(events("result").empty());
    }
}

// StatusBarStyle is matched regardless of case. lightcontent and blackopaque give 1; default, an
// unknown word or an empty value give 0. StatusBarBackgroundColor skips its first character:
// "FF0000" is read as "F0000", which gives #0f0000. In every case the overlay stays on and the
// background view stays detached, painted or not.
TEST_F(StatusBarTest, SettingsReadAtSetUp) {
    const std::string style = R"(<preference name="StatusBarStyle" value="lightcontent"/>)";
    // withStyle replaces the sample's style preference. withColour keeps it and appends a colour
    // preference after it, so the colour cases keep style 1.
    auto withStyle = [&](const std::string& value) {
        return std::pair{style, R"(<preference name="StatusBarStyle" value=")" + value + R"("/>)"};
    };
    auto withColour = [&](const std::string& value) {
        return std::pair{style,
                         style + R"(<preference name="StatusBarBackgroundColor" value=")" + value + R"("/>)"};
    };
    struct Case {
        const char* name;
        std::pair<std::string, std::string> edit;
        int style;
        std::optional<std::string> colour;
    } cases[] = {
        {"LightContent, mixed case", withStyle("LightContent"), 1, std::nullopt},
        {"DEFAULT", withStyle("DEFAULT"), 0, std::nullopt},
        {"blackopaque", withStyle("blackopaque"), 1, std::nullopt},
        {"a word outside the four", withStyle("light"), 0, std::nullopt},
        {"empty style", withStyle(""), 0, std::nullopt},
        {"a colour", withColour("#00FF00"), 1, "#00ff00ff"},
        {"a colour without its hash", withColour("FF0000"), 1, "#0f0000ff"}, // its first digit is skipped
        {"one character", withColour("#"), 1, "#000000ff"},
        {"a word", withColour("green"), 1, "#000000ff"},
        {"empty colour: skipped", withColour(""), 1, std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        bootWith("10.3", 1, nlohmann::json::object(), {c.edit});
        EXPECT_EQ(app().statusBarStyle(), c.style);
        auto colour = plugin()->statusBarBackgroundColor();
        // The stored colour and the painted colour must be equal, or both absent.
        EXPECT_EQ(colour ? std::optional(colour->hex()) : std::nullopt, c.colour);
        auto painted = plugin()->statusBarBackgroundView()->backgroundColor();
        EXPECT_EQ(painted ? std::optional(painted->hex()) : std::nullopt, c.colour);
        EXPECT_TRUE(plugin()->statusBarOverlaysWebView());
        EXPECT_FALSE(plugin()->statusBarBackgroundView()->superview());
    }
}

// At _ready the overlay setting is applied. "YES" and " +2" count as on; "no", an empty value and
// "maybe" count as off. The sample's value="false" line is the text being replaced. On 6.1 only
// the controller's view is moved, to the 20-point-lower application frame.
TEST_F(StatusBarTest, TheOverlaySettingTakesEffectAtReady) {
    const std::string setting = R"(<preference name="StatusBarOverlaysWebView" value="false"/>)";
    struct Case {
        std::string value;
        const char* version;
        bool overlays;
        nlohmann::json controllerView, webView; // webView: null where the layout leaves it alone
    } cases[] = {
        {"YES", "10.3", true, {0, 0, 320, 568}, {0, 0, 320, 568}},
        {" +2", "10.3", true, {0, 0, 320, 568}, {0, 0, 320, 568}},
        {"no", "10.3", false, {0, 0, 320, 568}, {0, 20, 320, 548}},
        {"", "10.3", false, {0, 0, 320, 568}, {0, 20, 320, 548}},
        {"maybe", "10.3", false, {0, 0, 320, 568}, {0, 20, 320, 548}},
        // Below 7.0 the overlay stays on and only the controller's view is laid out again.
        {"false", "6.1", true, {0, 20, 320, 548}, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.value + " on " + c.version);
        bootWith(c.version, 1, nlohmann::json::object(),
                 {{setting, R"(<preference name="StatusBarOverlaysWebView" value=")" + c.value + R"("/>)"}});
        // The controller's view is displaced first, so the expected frame proves that _ready laid
        // it out again.
        page()->view()->setFrame({1, 2, 3, 4});
        call("_ready");
        EXPECT_EQ(plugin()->statusBarOverlaysWebView(), c.overlays);
        EXPECT_EQ(frameOf(page()->view()), c.controllerView) << "laid out again";
        if (!c.webView.is_null()) {
            EXPECT_EQ(frameOf(page()->webView()), c.webView);
        }
    }
}

// The text "1" shows a gradient band at {0,0,width,20} and sets style 1. Once a band exists, "0"
// sets style 0 and moves the band to y = -20. Any other non-empty argument, including " 1", "01",
// the number 1 or none at all, moves the band away and keeps the style. Before any band exists,
// "0" changes only the style. An empty text is refused with status 9 and changes nothing. Every
// call answers once, with keep false.
TEST_F(StatusBarTest, TheBandMovesBetweenItsThreeStates) {
    bootWith();
    auto layers = [&] { return page()->view()->layer()->sublayers(); };
    struct Step {
        nlohmann::json arguments;
        int status;
        nlohmann::json message;
        nlohmann::json band; // its frame, or null while there is none
        int style;
    } steps[] = {
        {{"0"}, 1, nullptr, nullptr, 0},             // none: the style only
        {{""}, 9, "状态栏设置不能为空", nullptr, 0}, // refused: nothing changes
        {{"1"}, 1, nullptr, {0, 0, 320, 20}, 1},     // shown
        {{""}, 9, "状态栏设置不能为空", {0, 0, 320, 20}, 1},
        {{"1"}, 1, nullptr, {0, 0, 320, 20}, 1},
        {{" 1"}, 1, nullptr, {0, -20, 320, 20}, 1}, // moved away, light content
        {{"0"}, 1, nullptr, {0, -20, 320, 20}, 0},
        {{"1"}, 1, nullptr, {0, 0, 320, 20}, 1},
        {nlohmann::json::array(), 1, nullptr, {0, -20, 320, 20}, 1}, // absent
        {{"01"}, 1, nullptr, {0, -20, 320, 20}, 1},
        {{1}, 1, nullptr, {0, -20, 320, 20}, 1}, // a number is no text
    };
    // Holds the band seen at the previous step, to check that the same layer is reused.
    std::shared_ptr<ui::GradientLayer> band;
    for (auto& s : steps) {
        SCOPED_TRACE(s.arguments.dump());
        clearLog();
        call("LZStatusBarStyle", s.arguments);
        auto results = events("result");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0]["status"], s.status);
        EXPECT_EQ(nlohmann::json(results[0]["message"]), s.message);
        EXPECT_EQ(results[0]["keep"], false);
        EXPECT_EQ(app().statusBarStyle(), s.style);
        auto header = plugin()->headerLayer();
        EXPECT_EQ(header ? header->frame().toJson() : nlohmann::json(), s.band);
        if (band) {
            EXPECT_EQ(header, band) << "made once, never replaced";
        }
        band = header;
    }
    ASSERT_TRUE(band);
    // The band has two stops: 70% opaque black at location 0, fading to clear at location 1.
    EXPECT_EQ(band->colors(), (std::vector<ui::Color>{{0, 0, 0, 0.7}, {0, 0, 0, 0}}));
    EXPECT_EQ(band->locations(), (std::vector<double>{0, 1}));
    EXPECT_EQ(band->superlayer(), page()->view()->layer());

    // A view added later lies above the band until the next "1" brings it to the front.
    plugin()->setStatusBarOverlaysWebView(false);
    // Attaching the background view puts its layer last, above the band.
    EXPECT_EQ(layers().back(), plugin()->statusBarBackgroundView()->layer());
    call("LZStatusBarStyle", {"1"});
    auto afterSecondOne = layers();
    EXPECT_EQ(afterSecondOne.back(), band);
    // Bringing the band forward moves it; it is not added a second time.
    EXPECT_EQ(std::count(afterSecondOne.begin(), afterSecondOne.end(), band), 1);

    // The width is the screen's at the call that sets the frame.
    run(R"({"rotate":3})");
    // Rotating alone leaves the band 320 points wide.
    EXPECT_EQ(band->frame().toJson(), rectJson({0, 0, 320, 20}));
    call("LZStatusBarStyle", {"0"});
    // The "0" call computes the frame again, using the landscape width of 568.
    EXPECT_EQ(band->frame().toJson(), rectJson({0, -20, 568, 20}));
}

// Each bar frame change schedules a layout 100 ms later, and each layout reads the bar as it is
// when it runs. Changes at t=0 and t=50 give layouts at t=100 and t=150, both using the 30-point
// bar, so the web view gets {0,30,320,538}.
TEST_F(StatusBarTest, EachFrameChangeLaysTheWebViewOutATenthOfASecondLater) {
    bootWith();
    plugin()->setStatusBarOverlaysWebView(false);
    auto web = page()->webView();

    run(R"({"status-bar-frame":[0,0,320,40]})");
    advance(50 * kMillisecond);
    EXPECT_EQ(frameOf(web), rectJson({0, 20, 320, 548}));
    run(R"({"status-bar-frame":[0,0,320,30]})");
    advance(50 * kMillisecond);
    EXPECT_EQ(frameOf(web), rectJson({0, 30, 320, 538})) << "the first, with the bar as it is now";
    web->setFrame({1, 2, 3, 4});
    advance(49 * kMillisecond);
    EXPECT_EQ(frameOf(web), rectJson({1, 2, 3, 4}));
    advance(1 * kMillisecond);
    EXPECT_EQ(frameOf(web), rectJson({0, 30, 320, 538})) << "the second, not coalesced";
}

// A second plugin attached to the same controller, initialised and readied, becomes the delegate
// of the tap view. Destroying it must remove its statusBarHidden observer and clear the delegate.
// After that, pending layouts, hides, frame changes and status-bar taps must log no result for its
// "gone" id.
TEST_F(StatusBarTest, NothingReachesAPluginThatIsGone) {
    bootWith();
    auto controller = page();
    auto gone = std::make_shared<StatusBarPlugin>();
    gone->attach(controller);
    gone->pluginInitialize();
    gone->_ready(container::CallRecord::create("gone", "StatusBar", "_ready", nlohmann::json::array()));
    // The raw address is kept only as an identity to ask the application about after the plugin is
    // destroyed.
    const foundation::Object* identity = gone.get();
    // The tap view is the first subview of the controller's view. It is held weakly so the test
    // does not keep it alive.
    std::weak_ptr<ui::ScrollView> tapView =
        std::dynamic_pointer_cast<ui::ScrollView>(controller->view()->subviews().front());
    ASSERT_EQ(tapView.lock()->delegate().get(), static_cast<ui::ScrollViewDelegate*>(gone.get()));

    run(R"({"status-bar-frame":[0,0,320,40]})"); // a re-layout is pending for it
    clearLog();
    gone.reset();
    EXPECT_FALSE(app().hasObserver(identity, "statusBarHidden"));
    ASSERT_TRUE(tapView.lock());
    EXPECT_FALSE(tapView.lock()->delegate());

    // 200 ms passes the 100 ms delay of the layout scheduled for the destroyed plugin.
    advance(200 * kMillisecond);
    call("hide");
    run(R"({"status-bar-frame":[0,0,320,30]})");
    advance(200 * kMillisecond);
    tapView.lock()->statusBarTapped();
    for (auto& result : events("result"))
        EXPECT_NE(result["id"], "gone");
}

// Every action receives every argument list. Only _ready and LZStatusBarStyle answer, and exactly
// once each. Each call is then repeated with no callback id.
TEST_F(StatusBarTest, ArgumentsOfEveryKindReachEveryActionAndOnlyTwoAnswer) {
    bootWith();
    const char* actions[] = {"_ready",
                             "styleDefault",
                             "styleLightContent",
                             "styleBlackTranslucent",
                             "styleBlackOpaque",
                             "overlaysWebView",
                             "backgroundColorByName",
                             "backgroundColorByHexString",
                             "hide",
                             "show",
                             "LZStatusBarStyle"};
    // The lists cover an empty list, null, zero, negative and huge numbers, a boolean, plain and
    // empty texts, nested containers, very long texts and byte strings that are not valid UTF-8.
    std::vector<nlohmann::json> argumentLists = {
        nlohmann::json::array(),
        {nullptr},
        {0},
        {-1},
        {1e308},
        {true},
        {"text"},
        {""},
        nlohmann::json::array({nlohmann::json::object({{"a", 1}})}),
        nlohmann::json::array({nlohmann::json::array({1, 2})}),
        {std::string(200000, 'x')},
        {"#" + std::string(200000, '9')},
        {"\xC0\xAF\xED\xA0\x80\xFF"},
        {"#\xF0\x9F\x98"},
    };
    for (auto action : actions) {
        for (std::size_t i = 0; i < argumentLists.size(); ++i) {
            auto& args = argumentLists[i];
            SCOPED_TRACE(testing::Message() << action << ", arguments #" << i);
            clearLog();
            callDirect(action, args);
            auto answered = events("result").size();
            // Exactly these two actions send a result when called with a callback id.
            bool answers = std::string(action) == "_ready" || std::string(action) == "LZStatusBarStyle";
            EXPECT_EQ(answered, answers ? 1u : 0u);
            callDirect(action, args, std::nullopt); // no callback id: nothing reaches any page
        }
    }
}

} // namespace
