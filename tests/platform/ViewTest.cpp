/*
 * Tests view geometry and hierarchy: autoresizing when a superview's frame changes, frames of
 * transformed views, conversions between coordinate spaces, subview and sublayer order, window
 * membership, hit testing, and key-value notices for frame and bounds. Named views report the name
 * they were given as their class, so an order can be checked as a list of strings. Rectangles are
 * compared exactly wherever a conversion must give whole numbers, and within 1e-9 where a turn may
 * leave rounding.
 */
#include <ui/Layer.h>
#include <ui/View.h>
#include <ui/Window.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using ui::Rect;

std::vector<std::string> classesOf(const std::vector<std::shared_ptr<ui::View>>& views) {
    std::vector<std::string> out;
    for (auto& v : views)
        out.push_back(v->className());
    return out;
}

// A view whose className() is the name it was given.
class Named : public ui::View {
public:
    explicit Named(std::string name, Rect frame = {}) : ui::View(frame), m_name(std::move(name)) {}
    std::string className() const override { return m_name; }

private:
    std::string m_name;
};

std::shared_ptr<ui::View> named(const std::string& name, Rect frame = {}) {
    return std::make_shared<Named>(name, frame);
}

TEST(ViewTest, AutoresizingMasksSpreadTheSuperviewsChange) {
    struct Case {
        const char* name;
        unsigned mask;
        Rect before, after;
    } cases[] = {
        {"fixed", 0, {10, 10, 5, 5}, {10, 10, 5, 5}},
        {"fills", ui::FlexibleWidth | ui::FlexibleHeight, {0, 0, 100, 100}, {0, 0, 200, 300}},
        {"centred at its size", 45, {40, 40, 20, 20}, {90, 140, 20, 20}},
        {"follows the width, keeps the top", 34, {0, 0, 100, 20}, {0, 0, 200, 20}},
        {"pinned to the bottom right",
         ui::FlexibleLeftMargin | ui::FlexibleTopMargin,
         {90, 90, 10, 10},
         {190, 290, 10, 10}},
        {"width and both margins share", 7, {10, 0, 80, 10}, {43.333333333333336, 0, 113.33333333333334, 10}},
    };
    // Each parent grows from 100 by 100 to 200 by 300, adding 100 points across and 200 down.
    // "centred at its size" splits the growth evenly between the margins: 40 + 50 = 90 and 40 +
    // 100 = 140. "pinned to the bottom right" gives all of it to the left and top margins: 90 +
    // 100 and 90 + 200. In "width and both margins share", the 100 points go in thirds to the left
    // margin, the width and the right margin: 10 + 33.33 and 80 + 33.33.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = ui::View::create({0, 0, 100, 100});
        auto child = ui::View::create(c.before);
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        parent->setFrame({0, 0, 200, 300});
        EXPECT_EQ(child->frame(), c.after);
    }
}

TEST(ViewTest, ATransformedViewsFrameIsTheBoxAroundItsTurnedBounds) {
    struct Case {
        const char* name;
        ui::AffineTransform transform;
        Rect frame;
    } cases[] = {
        {"identity", {}, {0, 0, 100, 50}},
        {"quarter turn", ui::AffineTransform::rotation(std::numbers::pi / 2), {25, -25, 50, 100}},
        {"half turn", ui::AffineTransform::rotation(std::numbers::pi), {0, 0, 100, 50}},
        {"scaled twice", ui::AffineTransform::scale(2, 2), {-50, -25, 200, 100}},
    };
    // A quarter turn of the 100 by 50 bounds about their centre (50, 25) makes a 50 by 100 box
    // with origin (50 − 25, 25 − 50) = (25, −25). Doubling the scale gives 200 by 100 about the
    // same centre, with origin (−50, −25). A half turn gives back the same box.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = ui::View::create({0, 0, 100, 50});
        view->setTransform(c.transform);
        EXPECT_NEAR(view->frame().x(), c.frame.x(), 1e-9);
        EXPECT_NEAR(view->frame().y(), c.frame.y(), 1e-9);
        EXPECT_NEAR(view->frame().width(), c.frame.width(), 1e-9);
        EXPECT_NEAR(view->frame().height(), c.frame.height(), 1e-9);
        EXPECT_EQ(view->bounds().size, (ui::Size{100, 50})) << "the bounds keep their shape";
        EXPECT_EQ(view->center(), (ui::Point{50, 25}));
    }
}

TEST(ViewTest, SettingTheFrameOfATurnedViewGivesItTheTurnedBounds) {
    auto view = ui::View::create();
    view->setTransform(ui::AffineTransform::rotation(std::numbers::pi / 2));
    // A frame set on a turned view reads back as given, while the bounds take the unturned shape:
    // 667 by 375 on screen is 375 by 667 inside.
    view->setFrame({0, 0, 667, 375});
    EXPECT_EQ(view->frame(), Rect(0, 0, 667, 375)) << "the frame is kept as set";
    EXPECT_NEAR(view->bounds().width(), 375, 1e-9);
    EXPECT_NEAR(view->bounds().height(), 667, 1e-9);
    // The comparison is exact, so the dumped quarter-turn entries must be exactly 0, 1 and -1, not
    // the small remainder the cosine of a double pi/2 leaves.
    EXPECT_EQ(nlohmann::json(view->dump()["transform"]), nlohmann::json({0, 1, -1, 0, 0, 0}));
}

TEST(ViewTest, NumbersThatAreNotFiniteDoNotCrash) {
    double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    auto parent = ui::View::create({0, 0, 100, 100});
    auto child = ui::View::create({10, 10, 10, 10});
    child->setAutoresizingMask(63);
    parent->addSubview(child);
    // NaN, infinite and negative values pass through autoresizing, transforms and frame setting;
    // all that is asked is that nothing crashes and a hit test at (1, 1) finds no view.
    parent->setFrame({nan, inf, -inf, nan});
    parent->setFrame({0, 0, -50, -50});
    child->setTransform({nan, 0, 0, inf, nan, 0});
    child->setFrame({0, 0, 10, 10});
    EXPECT_EQ(parent->hitTest({1, 1}), nullptr);
    EXPECT_NO_THROW(parent->dump().dump());
}

TEST(ViewTest, SubviewsAndAddedLayersShareOneOrder) {
    auto root = ui::View::create({0, 0, 100, 100});
    auto web = named("Web"), later = named("Later");
    auto band = ui::GradientLayer::create();
    root->addSubview(web);
    root->layer()->addSublayer(band);
    root->layer()->addSublayer(band); // again: it is already the frontmost, and stays once
    root->addSubview(later);
    // The two views' layers and the band, counted once, share one list ordered web, band, later.
    EXPECT_EQ(root->layer()->sublayers().size(), 3u);
    auto dump = root->dump();
    EXPECT_EQ(dump["layers"][0]["index"], 1) << "the band lies above the web view";
    EXPECT_EQ(dump["subviews"][1]["class"], "Later") << "a view added later lies above the band";

    root->layer()->addSublayer(band);
    // Re-adding the band moves it past Later's layer to index 2, yet the subviews keep their own
    // order.
    EXPECT_EQ(root->dump()["layers"][0]["index"], 2) << "adding it again brings it to the front";
    EXPECT_EQ(classesOf(root->subviews()), (std::vector<std::string>{"Web", "Later"}));
}

TEST(ViewTest, SubviewOrderChanges) {
    auto root = ui::View::create({0, 0, 100, 100});
    auto a = named("A"), b = named("B"), c = named("C");
    for (auto& v : {a, b, c})
        root->addSubview(v);
    root->bringSubviewToFront(a.get());
    EXPECT_EQ(classesOf(root->subviews()), (std::vector<std::string>{"B", "C", "A"}));
    root->sendSubviewToBack(c.get());
    EXPECT_EQ(classesOf(root->subviews()), (std::vector<std::string>{"C", "B", "A"}));
    root->insertSubviewBelow(a, b.get());
    EXPECT_EQ(classesOf(root->subviews()), (std::vector<std::string>{"C", "A", "B"}));
    // Adding a view that is already a subview moves it to the front rather than adding it twice.
    root->addSubview(c);
    EXPECT_EQ(classesOf(root->subviews()), (std::vector<std::string>{"A", "B", "C"}));
    b->removeFromSuperview();
    EXPECT_EQ(classesOf(root->subviews()), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(b->layer()->superlayer(), nullptr);
    // Adding root to itself, or to its own subview a, would make a loop; both calls leave root
    // without a superview.
    root->addSubview(root);
    a->addSubview(root);
    EXPECT_EQ(root->superview(), nullptr) << "a view never lies inside itself";
}

TEST(ViewTest, ViewsKnowTheirWindowOnlyWhileInOne) {
    auto window = ui::Window::create({0, 0, 320, 480});
    auto view = ui::View::create();
    auto child = ui::View::create();
    view->addSubview(child);
    EXPECT_EQ(child->window(), nullptr);
    window->addSubview(view);
    EXPECT_EQ(child->window(), window);
    // Removing a view clears the window of its whole subtree, not only of the view removed.
    view->removeFromSuperview();
    EXPECT_EQ(child->window(), nullptr);
    EXPECT_EQ(view->superview(), nullptr);
}

TEST(ViewTest, HitTestHonoursHiddenAlphaInteractionAndBounds) {
    struct Case {
        const char* name;
        std::function<void(ui::View& front)> change;
        ui::Point point;
        const char* hit;
    } cases[] = {
        {"the front view", [](ui::View&) {}, {15, 15}, "Front"},
        {"outside the front view", [](ui::View&) {}, {5, 5}, "Back"},
        {"hidden", [](ui::View& v) { v.setHidden(true); }, {15, 15}, "Back"},
        {"alpha 0", [](ui::View& v) { v.setAlpha(0); }, {15, 15}, "Back"},
        {"alpha just visible", [](ui::View& v) { v.setAlpha(0.02); }, {15, 15}, "Front"},
        {"interaction off", [](ui::View& v) { v.setUserInteractionEnabled(false); }, {15, 15}, "Back"},
        {"outside the window", [](ui::View&) {}, {150, 15}, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = ui::Window::create({0, 0, 100, 100});
        // Front covers (10, 10) to (30, 30) inside Back, so (15, 15) falls in Front and (5, 5)
        // only in Back, while (150, 15) lies past the 100-point-wide window.
        auto back = named("Back", {0, 0, 100, 100});
        auto front = named("Front", {10, 10, 20, 20});
        window->addSubview(back);
        back->addSubview(front);
        c.change(*front);
        auto hit = window->hitTest(c.point);
        // A hidden, fully transparent or non-interactive Front is passed over and the hit falls to
        // Back behind it, while an alpha of 0.02 still takes the hit.
        EXPECT_EQ(hit ? hit->className() : std::string("none"), c.hit ? std::string(c.hit) : "none");
    }
}

TEST(ViewTest, RectanglesConvertThroughOffsetsAndTurns) {
    auto window = ui::Window::create({0, 0, 320, 568});
    auto root = ui::View::create({0, 0, 320, 568});
    window->addSubview(root);
    // Root is turned a quarter about the window's centre (160, 284) with 568 by 320 bounds, so it
    // covers the whole 320 by 568 window sideways.
    root->setGeometry({160, 284}, {0, 0, 568, 320}, ui::AffineTransform::rotation(std::numbers::pi / 2));
    auto inRoot = root->convertRectFromView(window->bounds(), nullptr);
    EXPECT_NEAR(inRoot.width(), 568, 1e-9);
    EXPECT_NEAR(inRoot.height(), 320, 1e-9);
    // The 20-point strip down the window's right edge becomes a 20-point-high bar across the
    // turned root.
    auto bar = root->convertRectFromView({300, 0, 20, 568}, nullptr);
    EXPECT_NEAR(bar.height(), 20, 1e-9) << "a bar along the long side is 20 high for the turned view";

    auto scroller = ui::View::create({0, 0, 100, 100});
    auto child = ui::View::create({250, 10, 10, 10});
    window->addSubview(scroller);
    scroller->addSubview(child);
    // Moving the bounds origin to x 200 shifts the content left by 200, so the child at x 250
    // shows at x 50 in the window, and both directions of conversion give the same rect.
    scroller->setBounds({200, 0, 100, 100}); // scrolled by 200
    EXPECT_EQ(child->convertRectToView(child->bounds(), nullptr), Rect(50, 10, 10, 10));
    EXPECT_EQ(window->convertRectFromView(child->bounds(), child.get()), Rect(50, 10, 10, 10));
}

// A full-screen view turned inside a portrait window, as below 8.0: the screen and the status bar
// measure in whole numbers in its coordinates, as they would upright.
TEST(ViewTest, ConversionsThroughAQuarterOrHalfTurnAreExact) {
    const Rect screen{0, 0, 768, 1024};
    struct Case {
        const char* name;
        double turn;
        Rect frame;        // in the window, beside the status bar
        Rect bar;          // the status bar in the window
        Rect screenInView; // the screen in the turned view
        Rect barInView;    // the status bar in the turned view, right above it
    } cases[] = {
        {"landscape right",
         std::numbers::pi / 2,
         {0, 0, 748, 1024},
         {748, 0, 20, 1024},
         {0, -20, 1024, 768},
         {0, -20, 1024, 20}},
        {"landscape left",
         -std::numbers::pi / 2,
         {20, 0, 748, 1024},
         {0, 0, 20, 1024},
         {0, -20, 1024, 768},
         {0, -20, 1024, 20}},
        {"upside down",
         std::numbers::pi,
         {0, 0, 768, 1004},
         {0, 1004, 768, 20},
         {0, -20, 768, 1024},
         {0, -20, 768, 20}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = ui::Window::create(screen);
        auto view = ui::View::create();
        window->addSubview(view);
        // The bounds are the turned screen size less the 20-point bar along the view's top, for
        // example 1024 by 748 for landscape right.
        Rect bounds{0, 0, c.screenInView.width(), c.screenInView.height() - 20};
        view->setGeometry(c.frame.mid(), bounds, ui::AffineTransform::rotation(c.turn));
        EXPECT_EQ(view->frame(), c.frame);
        // These comparisons are exact: the screen lands at y −20, just above the view's top, and
        // the bar fills that strip, with no rounding left over from the turn.
        EXPECT_EQ(view->convertRectFromView(screen, nullptr), c.screenInView);
        EXPECT_EQ(view->convertRectFromView(c.bar, nullptr), c.barInView);
        EXPECT_EQ(view->convertRectToView(c.barInView, nullptr), c.bar);
    }
}

// Records what key-value observation tells it.
class Watcher : public foundation::Object {
public:
    // Records the key path of every notice and, when the change carries a new value, that value as
    // a Rect.
    void observeValueForKeyPath(const std::string& keyPath, foundation::Object&,
                                const foundation::KeyValueChange& change, void*) override {
        notices.push_back(keyPath);
        if (change.newValue.has_value())
            values.push_back(std::any_cast<Rect>(change.newValue));
    }
    std::vector<std::string> notices;
    std::vector<Rect> values;
};

TEST(ViewTest, FrameAndBoundsAreObservable) {
    auto view = ui::View::create({0, 0, 10, 10});
    auto plain = std::make_shared<Watcher>(), withNew = std::make_shared<Watcher>();
    view->addObserver(plain, "frame");
    view->addObserver(plain, "bounds");
    view->addObserver(withNew, "frame", foundation::KeyValueObservingOptionNew);
    view->setFrame({5, 5, 10, 10});
    EXPECT_EQ(plain->notices, std::vector<std::string>{"frame"}) << "a move keeps the bounds";
    // A size change gives a frame notice and then a bounds notice, so the list reads frame, frame,
    // bounds.
    view->setFrame({5, 5, 20, 10});
    EXPECT_EQ(plain->notices, (std::vector<std::string>{"frame", "frame", "bounds"}));
    view->setFrame({5, 5, 20, 10});
    EXPECT_EQ(plain->notices.size(), 3u) << "no change, no notice";
    // The watcher registered with KeyValueObservingOptionNew receives the new frame with each of
    // the two real changes.
    EXPECT_EQ(withNew->values, (std::vector<Rect>{{5, 5, 10, 10}, {5, 5, 20, 10}}));
    view->removeObserver(plain.get(), "frame");
    // With frame no longer watched, the resize to 1 by 1 still brings plain a bounds notice.
    view->setFrame({0, 0, 1, 1});
    EXPECT_EQ(plain->notices.back(), "bounds");
}

} // namespace
