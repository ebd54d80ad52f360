#include "View.h"

#include <algorithm>

namespace ui {

void View::setFrame(Rect frame) {
    if (frame == m_frame)
        return;
    Size old = m_frame.size;
    m_frame = frame;
    if (old != frame.size && m_autoresizesSubviews)
        layoutSubviewsForResize(old);
    didChangeValueForKey("frame");
    if (old != frame.size)
        didChangeValueForKey("bounds");
}

void View::setCenter(Point center) {
    setFrame(
        {center.x - m_frame.width() / 2, center.y - m_frame.height() / 2, m_frame.width(), m_frame.height()});
}

namespace {
// Spreads a change of the superview's length over the flexible parts of one axis.
void resizeAxis(double delta, bool flexLeading, bool flexSize, bool flexTrailing, double& origin,
                double& length) {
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
    double dw = m_frame.width() - old.width, dh = m_frame.height() - old.height;
    auto children = m_subviews;
    for (auto& child : children) {
        unsigned m = child->m_autoresizing;
        Rect f = child->m_frame;
        resizeAxis(dw, m & FlexibleLeftMargin, m & FlexibleWidth, m & FlexibleRightMargin, f.origin.x,
                   f.size.width);
        resizeAxis(dh, m & FlexibleTopMargin, m & FlexibleHeight, m & FlexibleBottomMargin, f.origin.y,
                   f.size.height);
        child->setFrame(f);
    }
}

void View::addSubview(const std::shared_ptr<View>& view) {
    if (!view || view.get() == this)
        return;
    auto keep = view;
    view->removeFromSuperview();
    view->m_superview = std::static_pointer_cast<View>(shared_from_this());
    m_subviews.push_back(view);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling) {
    if (!view || view.get() == this)
        return;
    auto keep = view;
    view->removeFromSuperview();
    view->m_superview = std::static_pointer_cast<View>(shared_from_this());
    auto at = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == sibling; });
    m_subviews.insert(at, view);
}

void View::removeFromSuperview() {
    auto parent = m_superview.lock();
    m_superview.reset();
    if (!parent)
        return;
    auto self = shared_from_this(); // the parent may hold the last reference
    std::erase_if(parent->m_subviews, [&](auto& v) { return v.get() == this; });
}

bool View::isDescendantOf(const View* ancestor) const {
    for (auto v = std::static_pointer_cast<const View>(shared_from_this()); v; v = v->superview())
        if (v.get() == ancestor)
            return true;
    return false;
}

std::shared_ptr<Window> View::window() const {
    auto parent = superview();
    return parent ? parent->window() : nullptr;
}

nlohmann::ordered_json View::dump() const {
    nlohmann::ordered_json out;
    out["class"] = className();
    out["frame"] = m_frame.toJson();
    if (m_hidden)
        out["hidden"] = true;
    if (m_alpha != 1)
        out["alpha"] = m_alpha;
    if (!m_interaction)
        out["interaction"] = false;
    if (m_background)
        out["background"] = m_background->hex();
    if (m_autoresizing)
        out["autoresizing"] = m_autoresizing;
    if (!m_transform.isIdentity())
        out["transform"] = m_transform.toJson();
    dumpOwnFields(out);
    if (!m_owner.empty())
        out["owner"] = m_owner;
    if (!m_subviews.empty()) {
        auto& subviews = out["subviews"] = nlohmann::ordered_json::array();
        for (auto& child : m_subviews)
            subviews.push_back(child->dump());
    }
    if (!m_layers.empty()) {
        auto& layers = out["layers"] = nlohmann::ordered_json::array();
        for (auto& layer : m_layers) {
            nlohmann::ordered_json l{{"class", layer.className}, {"frame", layer.frame.toJson()}};
            if (!layer.colors.empty()) {
                auto& colors = l["colors"] = nlohmann::ordered_json::array();
                for (auto& c : layer.colors)
                    colors.push_back(c.hex());
                l["locations"] = layer.locations;
            }
            layers.push_back(std::move(l));
        }
    }
    return out;
}

} // namespace ui
