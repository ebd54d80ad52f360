/*
 * A view holding optional text, a font and a text colour, each kept exactly as set; the screen
 * dump writes only those that differ from the defaults below.
 */
#pragma once

#include "Font.h"
#include "View.h"

#include <optional>
#include <string>

namespace ui {

// A line of text.
class Label : public View {
public:
    static std::shared_ptr<Label> create(Rect frame = {}) { return std::make_shared<Label>(frame); }
    using View::View;

    std::string className() const override { return "Label"; }

    const std::optional<std::string>& text() const { return m_text; }
    // Null and empty text are kept apart, so the dump can tell them from each other.
    void setText(std::optional<std::string> text) { m_text = std::move(text); }
    const Font& font() const { return m_font; }
    void setFont(const Font& font) { m_font = font; }
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color) { m_textColor = color; }

protected:
    void dumpOwnFields(nlohmann::ordered_json& out) const override;

private:
    std::optional<std::string> m_text;
    // Default-made, so a font equal to Font{} is left out of the dump.
    Font m_font;
    // A black text colour is the default and is not dumped.
    Color m_textColor{Color::black()};
};

} // namespace ui
