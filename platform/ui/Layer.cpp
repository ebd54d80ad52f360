/*
 * Keeps the layer tree and writes layers into the screen dump. A layer that draws a view reads and
 * sets its frame through that view, and others keep their own. Inserting takes a layer out of its
 * old superlayer before clamping the index, so a move within one list counts places after the
 * removal.
 */
#include "Layer.h"

#include "View.h"

#include <algorithm>

namespace ui {

Rect Layer::frame() const {
    // While a view is attached, m_frame is neither read nor written.
    if (auto v = view())
        return v->frame();
    return m_frame;
}

void Layer::setFrame(Rect frame) {
    if (auto v = view())
        v->setFrame(frame);
    else
        m_frame = frame;
}

std::size_t Layer::indexOfSublayer(const Layer* layer) const {
    auto it = std::find_if(m_sublayers.begin(), m_sublayers.end(), [&](auto& l) { return l.get() == layer; });
    // Gives the sublayer count when the layer is absent, since the search reaches the end.
    return std::size_t(it - m_sublayers.begin());
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) {
    // One past the end is clamped by insertSublayer, so this always appends.
    insertSublayer(layer, m_sublayers.size() + 1);
}

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index) {
    if (!layer || layer.get() == this)
        return;
    // Holds a reference so leaving the old superlayer cannot destroy the layer before it is
    // inserted here.
    auto keep = layer;
    layer->removeFromSuperlayer();
    // Clamped after removal: moving a layer of this list shrinks it first, e.g. index 5 in a list
    // of 3 becomes 2.
    index = std::min(index, m_sublayers.size());
    m_sublayers.insert(m_sublayers.begin() + std::ptrdiff_t(index), layer);
    layer->m_superlayer = std::static_pointer_cast<Layer>(shared_from_this());
}

void Layer::removeFromSuperlayer() {
    auto parent = m_superlayer.lock();
    m_superlayer.reset();
    if (!parent)
        return;
    auto self = shared_from_this(); // the superlayer may hold the last reference
    std::erase_if(parent->m_sublayers, [&](auto& l) { return l.get() == this; });
}

nlohmann::ordered_json Layer::dumpAppearance() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    if (m_cornerRadius != 0)
        out["cornerRadius"] = jsonNumber(m_cornerRadius);
    if (m_borderWidth != 0)
        out["borderWidth"] = jsonNumber(m_borderWidth);
    if (m_borderColor)
        out["borderColor"] = m_borderColor->hex();
    if (m_masksToBounds)
        out["masksToBounds"] = true;
    return out;
}

nlohmann::ordered_json Layer::dump(std::size_t index) const {
    nlohmann::ordered_json out{{"class", className()}, {"frame", frame().toJson()}, {"index", index}};
    auto appearance = dumpAppearance();
    // Appearance keys follow class, frame and index; the subclass's own fields come last.
    for (auto& [key, value] : appearance.items())
        out[key] = value;
    dumpOwnFields(out);
    return out;
}

void GradientLayer::dumpOwnFields(nlohmann::ordered_json& out) const {
    // Colours and locations are always written, as empty arrays when unset.
    auto& colors = out["colors"] = nlohmann::ordered_json::array();
    for (auto& c : m_colors)
        colors.push_back(c.hex());
    auto& locations = out["locations"] = nlohmann::ordered_json::array();
    for (auto l : m_locations)
        locations.push_back(nlohmann::ordered_json(jsonNumber(l)));
}

} // namespace ui
