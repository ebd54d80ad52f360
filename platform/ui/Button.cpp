/*
 * Keeps a button's titles and title colours per control state. Each setter stores the entry for
 * one state, or erases it when given nullopt. Each lookup falls back to the normal state's entry.
 * Setting a title refreshes the title label with the title for the current state. Colours are only
 * looked up, for example when the button dumps its fields.
 */
#include "Button.h"

namespace ui {

namespace {
constexpr double kTitleFontSize = 15;
// This colour dumps as "#007affff".
const Color kSystemTint{0, 122 / 255.0, 1, 1};
} // namespace

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
    return std::make_shared<Button>(Rect{}, type);
}

Button::Button(Rect frame, ButtonType type) : Control(frame), m_type(type), m_titleLabel(Label::create()) {
    m_titleLabel->setFont(Font::systemFontOfSize(kTitleFontSize));
    // Only the normal state gets a default colour: the tint for System buttons, and white
    // otherwise.
    m_titleColors[ControlStateNormal] = type == ButtonType::System ? kSystemTint : Color::white();
}

void Button::setTitle(std::optional<std::string> title, unsigned state) {
    if (title)
        m_titles[state] = std::move(*title);
    else
        m_titles.erase(state);
    // The label shows the current state's title, not necessarily the one just set.
    m_titleLabel->setText(currentTitle());
}

std::optional<std::string> Button::titleForState(unsigned state) const {
    if (auto it = m_titles.find(state); it != m_titles.end())
        return it->second;
    // For example, a state of 3 (highlighted and disabled) with no entry of its own takes the
    // normal title.
    if (auto it = m_titles.find(ControlStateNormal); it != m_titles.end())
        return it->second;
    return std::nullopt;
}

void Button::setTitleColor(std::optional<Color> color, unsigned state) {
    if (color)
        m_titleColors[state] = *color;
    else
        m_titleColors.erase(state);
}

std::optional<Color> Button::titleColorForState(unsigned state) const {
    if (auto it = m_titleColors.find(state); it != m_titleColors.end())
        return it->second;
    if (auto it = m_titleColors.find(ControlStateNormal); it != m_titleColors.end())
        return it->second;
    return std::nullopt;
}

void Button::dumpOwnFields(nlohmann::ordered_json& out) const {
    if (auto title = currentTitle())
        out["title"] = *title;
    if (auto color = titleColorForState(state()))
        out["titleColor"] = color->hex();
    out["font"] = m_titleLabel->font().toJson();
}

} // namespace ui
