/*
 * A spinner whose visibility follows its animating state. Starting always shows it, and stopping
 * hides it only while hidesWhenStopped is set.
 */
#include "ActivityIndicatorView.h"

namespace ui {

namespace {
double sideFor(int style) {
    // Only the large white style gets 37; every other value, unknown ones included, gets 20.
    return style == ActivityIndicatorViewStyleWhiteLarge ? 37 : 20;
}
} // namespace

ActivityIndicatorView::ActivityIndicatorView(int style)
    : View({0, 0, sideFor(style), sideFor(style)}), m_style(style) {
    setHidden(true);
}

void ActivityIndicatorView::startAnimating() {
    m_animating = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    m_animating = false;
    if (m_hidesWhenStopped)
        setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    m_hidesWhenStopped = hides;
    // Turning hiding on while stopped hides at once; turning it off never shows the view.
    if (hides && !m_animating)
        setHidden(true);
}

void ActivityIndicatorView::dumpOwnFields(nlohmann::ordered_json& out) const {
    out["style"] = m_style;
    // The key is written only when true, so a stopped spinner's dump holds its style alone.
    if (m_animating)
        out["animating"] = true;
}

} // namespace ui
