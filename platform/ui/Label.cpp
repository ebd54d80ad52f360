/*
 * Writes a label's text, font and text colour into the screen dump, leaving out unset or default
 * values.
 */
#include "Label.h"

namespace ui {

nlohmann::ordered_json Font::toJson() const {
    return {{"size", jsonNumber(pointSize)}, {"bold", bold}};
}

void Label::dumpOwnFields(nlohmann::ordered_json& out) const {
    // Empty text is still written; only text never set is left out.
    if (m_text)
        out["text"] = *m_text;
    if (!(m_font == Font{}))
        out["font"] = m_font.toJson();
    if (!(m_textColor == Color::black()))
        out["textColor"] = m_textColor.hex();
}

} // namespace ui
