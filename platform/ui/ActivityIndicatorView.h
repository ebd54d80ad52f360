#pragma once

#include "View.h"

namespace ui {

// Spinner styles, as the platform numbers them.
enum ActivityIndicatorViewStyle : int {
    ActivityIndicatorViewStyleWhiteLarge = 0,
    ActivityIndicatorViewStyleWhite = 1,
    ActivityIndicatorViewStyleGray = 2,
};

// A spinner, 37 points across in the large style and 20 in the others. It hides while it is
// stopped (unless told otherwise), and so starts hidden.
class ActivityIndicatorView : public View {
public:
    static std::shared_ptr<ActivityIndicatorView> create(int style) {
        return std::make_shared<ActivityIndicatorView>(style);
    }
    explicit ActivityIndicatorView(int style);

    std::string className() const override { return "ActivityIndicator"; }

    int activityIndicatorViewStyle() const { return m_style; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

protected:
    void dumpOwnFields(nlohmann::ordered_json& out) const override;

private:
    int m_style;
    bool m_animating{false};
    bool m_hidesWhenStopped{true};
};

} // namespace ui
