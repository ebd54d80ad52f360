#pragma once

#include "Control.h"
#include "Label.h"

#include <map>
#include <optional>
#include <string>

namespace ui {

enum class ButtonType { Custom = 0, System = 1 };

// A button: a title and a title colour per control state (a state without its own takes the
// normal state's), drawn with its title label's font.
class Button : public Control {
public:
    static std::shared_ptr<Button> buttonWithType(ButtonType type);
    // The plain initialiser: a custom button with no styling.
    static std::shared_ptr<Button> create(Rect frame = {}) { return std::make_shared<Button>(frame); }
    explicit Button(Rect frame = {}, ButtonType type = ButtonType::Custom);

    std::string className() const override { return "Button"; }
    ButtonType buttonType() const { return m_type; }

    void setTitle(std::optional<std::string> title, unsigned state);
    std::optional<std::string> titleForState(unsigned state) const;
    std::optional<std::string> currentTitle() const { return titleForState(this->state()); }
    void setTitleColor(std::optional<Color> color, unsigned state);
    std::optional<Color> titleColorForState(unsigned state) const;
    std::shared_ptr<Label> titleLabel() const { return m_titleLabel; }

protected:
    void dumpOwnFields(nlohmann::ordered_json& out) const override;

private:
    ButtonType m_type;
    std::map<unsigned, std::string> m_titles;
    std::map<unsigned, Color> m_titleColors;
    std::shared_ptr<Label> m_titleLabel;
};

} // namespace ui
