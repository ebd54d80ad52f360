#pragma once

#include "Color.h"
#include "Forward.h"
#include "Geometry.h"

#include <foundation/Object.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace ui {

// What a view draws with. Every view owns one layer; a layer holds its sublayers strongly, back
// to front, and its superlayer weakly. The layers of a view's subviews and the sublayers added to
// its layer share that one list, so adding a layer that is already there moves it to the front,
// and a view added later lies above it. A view's layer takes its geometry from the view.
class Layer : public foundation::Object {
public:
    static std::shared_ptr<Layer> create() { return std::make_shared<Layer>(); }
    std::string className() const override { return "Layer"; }

    Rect frame() const;
    void setFrame(Rect frame);

    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width) { m_borderWidth = width; }
    const std::optional<Color>& borderColor() const { return m_borderColor; }
    void setBorderColor(std::optional<Color> color) { m_borderColor = color; }
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool on) { m_masksToBounds = on; }

    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return m_sublayers; }
    std::shared_ptr<Layer> superlayer() const { return m_superlayer.lock(); }
    // Puts `layer` in front of every sublayer, taking it out of wherever it was first.
    void addSublayer(const std::shared_ptr<Layer>& layer);
    // Puts `layer` at `index` of the sublayers (clamped), taking it out of wherever it was first.
    void insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index);
    void removeFromSuperlayer();
    std::size_t indexOfSublayer(const Layer* layer) const; // sublayers().size() when absent

    // The view this layer draws, or null for a layer of its own.
    std::shared_ptr<View> view() const { return m_view.lock(); }

    // A sublayer as the screen dump shows it; `index` is its place among all sublayers.
    nlohmann::ordered_json dump(std::size_t index) const;

protected:
    virtual void dumpOwnFields(nlohmann::ordered_json& out) const {}
    // The layer's own settings (corners, border), for the dump of the view it draws.
    friend class View;
    nlohmann::ordered_json dumpAppearance() const;

private:
    Rect m_frame;
    double m_cornerRadius{0};
    double m_borderWidth{0};
    std::optional<Color> m_borderColor;
    bool m_masksToBounds{false};
    std::vector<std::shared_ptr<Layer>> m_sublayers;
    std::weak_ptr<Layer> m_superlayer;
    std::weak_ptr<View> m_view;
};

// A layer that fills its frame with a gradient from top to bottom.
class GradientLayer final : public Layer {
public:
    static std::shared_ptr<GradientLayer> create() { return std::make_shared<GradientLayer>(); }
    std::string className() const override { return "GradientLayer"; }

    const std::vector<Color>& colors() const { return m_colors; }
    void setColors(std::vector<Color> colors) { m_colors = std::move(colors); }
    const std::vector<double>& locations() const { return m_locations; }
    void setLocations(std::vector<double> locations) { m_locations = std::move(locations); }

protected:
    void dumpOwnFields(nlohmann::ordered_json& out) const override;

private:
    std::vector<Color> m_colors;
    std::vector<double> m_locations;
};

} // namespace ui
