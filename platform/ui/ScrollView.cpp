/*
 * Scrolls by moving the bounds origin, and tells the delegate after each real change. Paging works
 * in widths of the bounds: the page count and the current page come from dividing the content
 * width and the offset x by that width, and swipes clamp to the counted pages.
 */
#include "ScrollView.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// Caps page counts and indices so that the conversion to int cannot overflow when the bounds are
// very narrow.
constexpr double kMostPages = 1'000'000; // more than anyone swipes through
}

void ScrollView::setContentOffset(Point offset) {
    // An unchanged offset sends no scroll notice.
    if (offset == contentOffset())
        return;
    setBounds({offset, bounds().size});
    if (auto d = delegate())
        d->scrollViewDidScroll(*this);
}

void ScrollView::statusBarTapped() {
    // A strong reference to itself that lasts through the delegate calls.
    auto self = foundation::strong(this);
    auto d = delegate();
    if (d && !d->scrollViewShouldScrollToTop(*this))
        return;
    setContentOffset({contentOffset().x, 0});
    if (d)
        d->scrollViewDidScrollToTop(*this);
}

int ScrollView::numberOfPages() const {
    // A zero width gives infinity or NaN, which counts as one page. For example, 1000 of content
    // over 375 gives 2.67, which is 3 pages; the 1e-9 keeps 750 over 375 at exactly 2 pages.
    double pages = m_contentSize.width / bounds().width();
    if (!std::isfinite(pages) || pages < 1)
        return 1;
    return int(std::min(std::ceil(pages - 1e-9), kMostPages));
}

int ScrollView::currentPage() const {
    double page = contentOffset().x / bounds().width();
    if (!std::isfinite(page) || page < 0)
        return 0;
    // An offset of 560 over 375 is page 1.49, which rounds to 1.
    return int(std::min(std::round(page), kMostPages));
}

void ScrollView::swipeToPage(int page) {
    // A swipe past either end stays at the first or last page.
    page = std::clamp(page, 0, numberOfPages() - 1);
    setContentOffset({page * bounds().width(), contentOffset().y});
}

void ScrollView::dumpOwnFields(nlohmann::ordered_json& out) const {
    if (!(m_contentSize == Size{}))
        out["contentSize"] = {jsonNumber(m_contentSize.width), jsonNumber(m_contentSize.height)};
    if (!(contentOffset() == Point{}))
        out["contentOffset"] = {jsonNumber(contentOffset().x), jsonNumber(contentOffset().y)};
    if (m_paging)
        out["paging"] = true;
    if (!m_scrollsToTop)
        out["scrollsToTop"] = false;
    if (!m_horizontalIndicator)
        out["horizontalIndicator"] = false;
    if (!m_verticalIndicator)
        out["verticalIndicator"] = false;
    if (!m_bounces)
        out["bounces"] = false;
}

} // namespace ui
