#pragma once

#include "Color.h"
#include "Forward.h"
#include "Geometry.h"

#include <foundation/Object.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// A drawn sublayer of a view (plain or gradient).
struct Layer {
    std::string className{"Layer"};
    Rect frame;
    std::vector<Color> colors;     // gradient colours, top to bottom
    std::vector<double> locations; // gradient stops
};

// A rectangle on screen with subviews, back to front. A view holds its subviews strongly and its
// superview weakly. Changing the frame announces "frame" and "bounds" to key-value observers and
// lays out the subviews by their autoresizing masks.
class View : public foundation::Object {
public:
    static std::shared_ptr<View> create(Rect frame = {}) { return std::make_shared<View>(frame); }
    explicit View(Rect frame = {}) : m_frame(frame) {}

    std::string className() const override { return "View"; }

    Rect frame() const { return m_frame; }
    void setFrame(Rect frame);
    Rect bounds() const { return {0, 0, m_frame.width(), m_frame.height()}; }
    Point center() const { return {m_frame.x() + m_frame.width() / 2, m_frame.y() + m_frame.height() / 2}; }
    void setCenter(Point center);

    const std::optional<Color>& backgroundColor() const { return m_background; }
    void setBackgroundColor(std::optional<Color> color) { m_background = color; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha) { m_alpha = alpha; }
    bool isUserInteractionEnabled() const { return m_interaction; }
    void setUserInteractionEnabled(bool on) { m_interaction = on; }
    unsigned autoresizingMask() const { return m_autoresizing; }
    void setAutoresizingMask(unsigned mask) { m_autoresizing = mask; }
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool on) { m_autoresizesSubviews = on; }
    const AffineTransform& transform() const { return m_transform; }
    void setTransform(const AffineTransform& transform) { m_transform = transform; }

    void addSubview(const std::shared_ptr<View>& view);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
    void removeFromSuperview();
    std::shared_ptr<View> superview() const { return m_superview.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    bool isDescendantOf(const View* ancestor) const;
    // The window the view is in, or null when it is in none.
    virtual std::shared_ptr<Window> window() const;

    void addSublayer(Layer layer) { m_layers.push_back(std::move(layer)); }
    std::vector<Layer>& layers() { return m_layers; }

    // The controller whose root view this is (dumps name it as `owner`).
    void setOwnerName(std::string name) { m_owner = std::move(name); }

    // The view tree as the device's screen dump shows it.
    nlohmann::ordered_json dump() const;

protected:
    virtual void dumpOwnFields(nlohmann::ordered_json& out) const {}
    void layoutSubviewsForResize(Size old);

private:
    Rect m_frame;
    std::optional<Color> m_background;
    bool m_hidden{false};
    double m_alpha{1};
    bool m_interaction{true};
    unsigned m_autoresizing{0};
    bool m_autoresizesSubviews{true};
    AffineTransform m_transform;
    std::vector<std::shared_ptr<View>> m_subviews;
    std::weak_ptr<View> m_superview;
    std::vector<Layer> m_layers;
    std::string m_owner;
};

} // namespace ui
