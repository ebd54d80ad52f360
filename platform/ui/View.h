#pragma once

#include "Color.h"
#include "Forward.h"
#include "Geometry.h"

#include <foundation/Object.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Layer;

// A rectangle on screen with subviews, back to front. A view holds its subviews strongly and its
// superview weakly; the order of the subviews is the order of their layers in its layer.
//
// Geometry: the frame (in the superview's coordinates) is the upright box around the bounds
// turned by the transform about the centre. Changing it announces "frame" (and "bounds" when the
// bounds change) to key-value observers, with the new rectangle for those that ask, and a change
// of the bounds' size lays the subviews out again by their autoresizing masks. Numbers that are
// not finite are kept as they are: nothing crashes on them, nothing sensible comes of them.
class View : public foundation::Object {
public:
    using Animations = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    static std::shared_ptr<View> create(Rect frame = {}) { return std::make_shared<View>(frame); }
    explicit View(Rect frame = {});
    ~View() override;

    std::string className() const override { return "View"; }

    // Timed changes on the virtual clock (see Animation.h): the block runs at once, the completion
    // when the duration has passed.
    static void animateWithDuration(double duration, unsigned options, Animations animations,
                                    Completion completion);
    static void transitionWithView(const std::shared_ptr<View>& view, double duration, unsigned options,
                                   Animations animations, Completion completion);

    Rect frame() const { return m_frame; }
    void setFrame(Rect frame);
    Rect bounds() const { return m_bounds; }
    void setBounds(Rect bounds);
    Point center() const { return m_center; }
    void setCenter(Point center);
    const AffineTransform& transform() const { return m_transform; }
    void setTransform(const AffineTransform& transform);

    const std::optional<Color>& backgroundColor() const { return m_background; }
    void setBackgroundColor(std::optional<Color> color);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    bool isUserInteractionEnabled() const { return m_interaction; }
    void setUserInteractionEnabled(bool on) { m_interaction = on; }
    unsigned autoresizingMask() const { return m_autoresizing; }
    void setAutoresizingMask(unsigned mask) { m_autoresizing = mask; }
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool on) { m_autoresizesSubviews = on; }

    std::shared_ptr<Layer> layer() const;

    void addSubview(const std::shared_ptr<View>& view);
    void insertSubviewAtIndex(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void removeFromSuperview();
    std::shared_ptr<View> superview() const { return m_superview.lock(); }
    // The subviews, back to front.
    std::vector<std::shared_ptr<View>> subviews() const;
    bool isDescendantOf(const View* ancestor) const;
    // The window the view is in, or null when it is in none.
    virtual std::shared_ptr<Window> window() const;

    // Rectangles and points from another view's coordinates into this view's, and back. With no
    // view, the other side is the window (or, for a view in no window, its outermost superview).
    Point convertPointFromView(Point point, const View* view) const;
    Point convertPointToView(Point point, const View* view) const;
    Rect convertRectFromView(Rect rect, const View* view) const;
    Rect convertRectToView(Rect rect, const View* view) const;

    // The frontmost view at `point` (in this view's coordinates) that takes touches: hidden views,
    // views with an alpha under 0.01, views without user interaction and points outside the bounds
    // take none, and nor does anything inside them.
    virtual std::shared_ptr<View> hitTest(Point point);
    virtual bool pointInside(Point point) const { return m_bounds.contains(point); }
    // Whether the view itself may take touches now (hidden, alpha and interaction aside).
    virtual bool takesTouches() const;

    // The controller whose root view this is (dumps name it as `owner`).
    void setOwner(std::weak_ptr<ViewController> controller, std::string name);
    std::shared_ptr<ViewController> owner() const { return m_ownerController.lock(); }

    // The view tree as the device's screen dump shows it.
    nlohmann::ordered_json dump() const;

    // Everything that changes where the view lies goes through here: the centre, the bounds and
    // the transform at once, with the frame they make (or `exactFrame`, when the caller set one),
    // announced once.
    void setGeometry(Point center, Rect bounds, const AffineTransform& transform,
                     std::optional<Rect> exactFrame = std::nullopt);

protected:
    virtual void dumpOwnFields(nlohmann::ordered_json& out) const {}
    // A view that is part of its superview's own workings (the web view's scroller): the screen
    // dump leaves it out and the superview shows what matters of it.
    void setPartOfSuperview(bool part) { m_partOfSuperview = part; }

private:
    void layoutSubviewsForResize(Size old);
    Point convertPointToSuperview(Point p) const;
    Point convertPointFromSuperview(Point p) const;
    Point convertPointToTop(Point p) const;
    Point convertPointFromTop(Point p) const;
    void noteAnimatableChange();
    void adopt(const std::shared_ptr<View>& view);

    Rect m_frame;
    Rect m_bounds;
    Point m_center;
    AffineTransform m_transform;
    std::optional<Color> m_background;
    bool m_hidden{false};
    double m_alpha{1};
    bool m_interaction{true};
    unsigned m_autoresizing{0};
    bool m_autoresizesSubviews{true};
    bool m_partOfSuperview{false};
    std::shared_ptr<Layer> m_layer;
    std::vector<std::shared_ptr<View>> m_subviews; // ownership; the order is the layer's
    std::weak_ptr<View> m_superview;
    std::weak_ptr<ViewController> m_ownerController;
    std::string m_owner;
};

} // namespace ui
