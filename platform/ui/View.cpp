/*
 * Keeps each view's frame, bounds, centre and transform in agreement, orders subviews by the order
 * of their layers, converts points between views, and finds the view under a touch. Every geometry
 * setter goes through setGeometry. It stores all four values, tells the animator, autoresizes the
 * children when the bounds size changed, and posts frame and bounds change notices. A view's link
 * to its superview is weak, while the superview's m_subviews holds it strongly. subviews() and
 * dump walk the layer's sublayers and keep only the layers whose view names this view as its
 * superview.
 */
#include "View.h"

#include "Animation.h"
#include "Layer.h"
#include "ViewController.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Coefficients that a quarter or half turn leaves a hair away from 0 (the cosine of a quarter turn
// is 6e-17) count as 0, so that a turned view measures in the same whole numbers as an upright
// one: code that compares sizes exactly (does the picture match the screen?) must not tip on the
// last bit of a cosine.
AffineTransform tidied(const AffineTransform& t) {
    // The threshold is relative. For a quarter turn scaled by 2, the coefficients are 2 and about
    // 1.2e-16; the latter falls under 2e-12 and becomes 0.
    double largest = std::max({std::fabs(t.a), std::fabs(t.b), std::fabs(t.c), std::fabs(t.d)});
    auto tidy = [largest](double v) { return std::fabs(v) < 1e-12 * largest ? 0 : v; };
    return {tidy(t.a), tidy(t.b), tidy(t.c), tidy(t.d), t.tx, t.ty};
}

// The box around a rectangle of `size` centred on `center`, turned by `t`.
Rect frameFor(Point center, Size size, const AffineTransform& t) {
    // The identity case skips the matrix, so an unturned frame comes out exactly.
    if (t.isIdentity())
        return {center.x - size.width / 2, center.y - size.height / 2, size.width, size.height};
    // Turns the rectangle about its own centre; for example, 100 by 50 turned a quarter gives a 50
    // by 100 box.
    Rect box = tidied(t).applyToRect({-size.width / 2, -size.height / 2, size.width, size.height});
    return {center.x + box.x(), center.y + box.y(), box.width(), box.height()};
}

// The bounds size whose turned box has the size of `frame`; the old size when no size has.
Size boundsSizeFor(Size frame, const AffineTransform& t, Size old) {
    if (t.isIdentity())
        return frame;
    auto u = tidied(t);
    // Absolute values are taken because the box is |a|w+|c|h wide and |b|w+|d|h tall; solving
    // these two for w and h gives the formula below.
    double a = std::fabs(u.a), b = std::fabs(u.b), c = std::fabs(u.c), d = std::fabs(u.d);
    double det = a * d - b * c;
    // A quarter turn has a=d=0 and b=c=1, so det is -1, and a 50 by 100 frame gives 100 by 50
    // bounds. A zero scale makes det 0 and keeps the old size.
    if (det == 0 || !std::isfinite(det))
        return old;
    return {(frame.width * d - frame.height * c) / det, (frame.height * a - frame.width * b) / det};
}

} // namespace

View::View(Rect frame)
    : m_frame(frame), m_bounds(0, 0, frame.width(), frame.height()), m_center(frame.mid()),
      m_layer(Layer::create()) {}

View::~View() {
    Animator::viewWillGo(this);
}

std::shared_ptr<Layer> View::layer() const {
    // The layer's back link is set here because shared_from_this cannot be used in the
    // constructor; the const_pointer_cast is needed because this method is const.
    if (m_layer->m_view.expired())
        m_layer->m_view = std::static_pointer_cast<View>(std::const_pointer_cast<Object>(shared_from_this()));
    return m_layer;
}

void View::animateWithDuration(double duration, unsigned options, Animations animations,
                               Completion completion) {
    Animator::run(nullptr, duration, options, std::move(animations), std::move(completion));
}

void View::transitionWithView(const std::shared_ptr<View>& view, double duration, unsigned options,
                              Animations animations, Completion completion) {
    Animator::run(view, duration, options, std::move(animations), std::move(completion));
}

void View::noteAnimatableChange() {
    Animator::viewChanged(*this);
}

void View::setGeometry(Point center, Rect bounds, const AffineTransform& transform,
                       std::optional<Rect> exactFrame) {
    // An exact frame from setFrame or setCenter is stored as given, so it does not drift through
    // the transform. The other setters derive the frame from the centre, the size and the
    // transform.
    Rect frame = exactFrame ? *exactFrame : frameFor(center, bounds.size, transform);
    bool frameChanged = !(frame == m_frame), boundsChanged = !(bounds == m_bounds);
    Size oldSize = m_bounds.size;
    m_center = center;
    m_bounds = bounds;
    m_transform = transform;
    m_frame = frame;
    // All values are stored even when the frame and bounds stay equal, as with some transform
    // changes, but then no notices go out.
    if (!frameChanged && !boundsChanged)
        return;
    noteAnimatableChange();
    // Keeps the view alive through the resize and the notices; with no shared owner the lock
    // yields null and the rest still runs.
    auto self = weak_from_this().lock(); // observers may let go of the view
    // Children resize only on a change of size, not when only the bounds origin moves, as in
    // scrolling.
    if (oldSize != bounds.size && m_autoresizesSubviews)
        layoutSubviewsForResize(oldSize);
    if (frameChanged)
        didChangeValueForKey("frame", frame);
    if (boundsChanged)
        didChangeValueForKey("bounds", bounds);
}

void View::setFrame(Rect frame) {
    // The frame's size is mapped back through the transform into a bounds size; the bounds origin,
    // and so any scroll offset, stays.
    Size size = boundsSizeFor(frame.size, m_transform, m_bounds.size);
    setGeometry(frame.mid(), {m_bounds.origin, size}, m_transform, frame);
}

void View::setBounds(Rect bounds) {
    setGeometry(m_center, bounds, m_transform);
}

void View::setCenter(Point center) {
    // Keeps the frame's size and places it about the new centre.
    Rect frame{center.x - m_frame.width() / 2, center.y - m_frame.height() / 2, m_frame.width(),
               m_frame.height()};
    setGeometry(center, m_bounds, m_transform, frame);
}

void View::setTransform(const AffineTransform& transform) {
    setGeometry(m_center, m_bounds, transform);
}

void View::setBackgroundColor(std::optional<Color> color) {
    m_background = color;
    noteAnimatableChange();
}

void View::setAlpha(double alpha) {
    m_alpha = alpha;
    noteAnimatableChange();
}

namespace {
// Spreads a change of the superview's length over the flexible parts of one axis.
void resizeAxis(double delta, bool flexLeading, bool flexSize, bool flexTrailing, double& origin,
                double& length) {
    // The trailing margin counts in the share but moves nothing. For example, a 30-point growth
    // with flexible left margin, width and right margin gives each 10, so the origin moves by 10
    // and the length grows by 10.
    int parts = int(flexLeading) + int(flexSize) + int(flexTrailing);
    if (parts == 0)
        return;
    double share = delta / parts;
    if (flexLeading)
        origin += share;
    if (flexSize)
        length += share;
}
} // namespace

void View::layoutSubviewsForResize(Size old) {
    // Measured against the size from before setGeometry stored the new bounds.
    double dw = m_bounds.width() - old.width, dh = m_bounds.height() - old.height;
    for (auto& child : subviews()) {
        unsigned m = child->m_autoresizing;
        // A child with no autoresizing mask keeps its frame.
        if (m == 0)
            continue;
        Rect f = child->m_frame;
        resizeAxis(dw, m & FlexibleLeftMargin, m & FlexibleWidth, m & FlexibleRightMargin, f.origin.x,
                   f.size.width);
        resizeAxis(dh, m & FlexibleTopMargin, m & FlexibleHeight, m & FlexibleBottomMargin, f.origin.y,
                   f.size.height);
        // setFrame can in turn resize the child's own children.
        child->setFrame(f);
    }
}

void View::adopt(const std::shared_ptr<View>& view) {
    // Weak back link; the strong reference is the entry in m_subviews.
    view->m_superview = std::static_pointer_cast<View>(shared_from_this());
    m_subviews.push_back(view);
}

void View::addSubview(const std::shared_ptr<View>& view) {
    insertSubviewAtIndex(view, m_layer->sublayers().size() + 1);
}

void View::insertSubviewAtIndex(const std::shared_ptr<View>& view, std::size_t index) {
    // Rejects null, the view itself, and any ancestor of this view, which would close a loop.
    if (!view || view.get() == this || isDescendantOf(view.get()))
        return;
    // A copy is taken because `view` may refer to the very entry that the old superview erases.
    auto keep = view;
    // A view that is already a subview here is not removed or adopted again; only its layer moves
    // to the index.
    if (view->superview().get() != this) {
        view->removeFromSuperview();
        adopt(view);
    }
    layer()->insertSublayer(view->layer(), index);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling) {
    if (!view)
        return;
    std::size_t at = sibling ? m_layer->indexOfSublayer(sibling->m_layer.get()) : m_layer->sublayers().size();
    // For sublayers A, V, B, moving V below B starts with B at 2. Taking V out shifts B to 1, so V
    // goes in at 1.
    if (view->superview().get() == this && m_layer->indexOfSublayer(view->m_layer.get()) < at)
        --at; // taking it out first moves the sibling down by one
    insertSubviewAtIndex(view, at);
}

void View::bringSubviewToFront(const View* view) {
    // Only the layer order changes; that is enough, since subviews() reads the order from the
    // layers.
    if (view && view->superview().get() == this)
        m_layer->addSublayer(view->m_layer);
}

void View::sendSubviewToBack(const View* view) {
    if (view && view->superview().get() == this)
        m_layer->insertSublayer(view->m_layer, 0);
}

void View::removeFromSuperview() {
    auto parent = m_superview.lock();
    if (!parent)
        return;
    // Keeps the view alive past the erase below, until the method returns.
    auto self = shared_from_this(); // the superview may hold the last reference
    m_superview.reset();
    m_layer->removeFromSuperlayer();
    std::erase_if(parent->m_subviews, [&](auto& v) { return v.get() == this; });
    Animator::viewRemoved(*this);
}

std::vector<std::shared_ptr<View>> View::subviews() const {
    std::vector<std::shared_ptr<View>> out;
    out.reserve(m_subviews.size());
    // The order comes from the layer, with the frontmost last. Sublayers with no view, or whose
    // view has another superview, are left out.
    for (auto& layer : m_layer->sublayers())
        if (auto view = layer->view(); view && view->m_superview.lock().get() == this)
            out.push_back(std::move(view));
    return out;
}

bool View::isDescendantOf(const View* ancestor) const {
    // The walk starts at this view, so a view counts as its own descendant.
    for (auto v = std::static_pointer_cast<const View>(shared_from_this()); v; v = v->superview())
        if (v.get() == ancestor)
            return true;
    return false;
}

std::shared_ptr<Window> View::window() const {
    auto parent = superview();
    // Passes the question up the superview chain; a view with no superview answers null.
    return parent ? parent->window() : nullptr;
}

// A view's own coordinates lie on its bounds; its centre in the superview is the bounds' centre
// turned by the transform.
Point View::convertPointToSuperview(Point p) const {
    Point mid = m_bounds.mid();
    // For bounds 0, 0, 100 by 50, an identity transform and a centre of 200, 100, the point 0, 0
    // maps to 150, 75.
    Point turned = tidied(m_transform).apply({p.x - mid.x, p.y - mid.y});
    return {m_center.x + turned.x, m_center.y + turned.y};
}

Point View::convertPointFromSuperview(Point p) const {
    Point mid = m_bounds.mid();
    Point back = tidied(m_transform).inverted().apply({p.x - m_center.x, p.y - m_center.y});
    return {mid.x + back.x, mid.y + back.y};
}

// The top is the window, or the outermost superview of a view in no window; its own geometry
// does not take part.
Point View::convertPointToTop(Point p) const {
    auto parent = superview();
    if (!parent)
        return p;
    return parent->convertPointToTop(convertPointToSuperview(p));
}

Point View::convertPointFromTop(Point p) const {
    auto parent = superview();
    if (!parent)
        return p;
    return convertPointFromSuperview(parent->convertPointFromTop(p));
}

Point View::convertPointFromView(Point point, const View* view) const {
    // A null view stands for the top's own coordinates.
    return convertPointFromTop(view ? view->convertPointToTop(point) : point);
}

Point View::convertPointToView(Point point, const View* view) const {
    Point top = convertPointToTop(point);
    return view ? view->convertPointFromTop(top) : top;
}

Rect View::convertRectFromView(Rect r, const View* view) const {
    return boxAroundMovedCorners(r, [&](Point p) { return convertPointFromView(p, view); });
}

Rect View::convertRectToView(Rect r, const View* view) const {
    return boxAroundMovedCorners(r, [&](Point p) { return convertPointToView(p, view); });
}

bool View::takesTouches() const {
    auto controller = m_ownerController.lock();
    // A view whose owning controller is being dismissed takes no touches; a view with no owner, or
    // whose owner is gone, does.
    return !(controller && controller->isBeingDismissed());
}

std::shared_ptr<View> View::hitTest(Point point) {
    // The alpha test is negated so that a NaN alpha also fails; an alpha below 0.01 counts as
    // invisible.
    if (m_hidden || !(m_alpha >= 0.01) || !m_interaction || !takesTouches() || !pointInside(point))
        return nullptr;
    auto children = subviews();
    // Children are tried front to back, each with the point in its own coordinates; when none
    // hits, this view is the hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto hit = (*it)->hitTest((*it)->convertPointFromSuperview(point)))
            return hit;
    return std::static_pointer_cast<View>(shared_from_this());
}

void View::setOwner(std::weak_ptr<ViewController> controller, std::string name) {
    m_ownerController = std::move(controller);
    m_owner = std::move(name);
}

nlohmann::ordered_json View::dump() const {
    nlohmann::ordered_json out;
    out["class"] = className();
    out["frame"] = m_frame.toJson();
    // Fields at their default values are left out of the dump.
    if (m_hidden)
        out["hidden"] = true;
    if (m_alpha != 1)
        out["alpha"] = jsonNumber(m_alpha);
    if (!m_interaction)
        out["interaction"] = false;
    if (m_background)
        out["background"] = m_background->hex();
    if (m_autoresizing)
        out["autoresizing"] = m_autoresizing;
    if (!m_transform.isIdentity())
        out["transform"] = m_transform.toJson();
    // Subclass fields come after the common ones and before owner, layer and subviews.
    dumpOwnFields(out);
    if (!m_owner.empty())
        out["owner"] = m_owner;
    if (auto appearance = m_layer->dumpAppearance(); !appearance.empty())
        out["layer"] = std::move(appearance);
    auto subviews = nlohmann::ordered_json::array(), layers = nlohmann::ordered_json::array();
    auto& sublayers = m_layer->sublayers();
    for (std::size_t i = 0; i < sublayers.size(); ++i) {
        auto view = sublayers[i]->view();
        if (view && view->m_superview.lock().get() == this) {
            // Views marked as part of their superview are left out. Sublayers that belong to no
            // subview go under layers, with their index.
            if (!view->m_partOfSuperview)
                subviews.push_back(view->dump());
        } else {
            layers.push_back(sublayers[i]->dump(i));
        }
    }
    if (!subviews.empty())
        out["subviews"] = std::move(subviews);
    if (!layers.empty())
        out["layers"] = std::move(layers);
    return out;
}

} // namespace ui
