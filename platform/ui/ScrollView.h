#pragma once

#include "View.h"

#include <memory>

namespace ui {

class ScrollView;

// What a scroll view asks and tells its delegate.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual bool scrollViewShouldScrollToTop(ScrollView& scrollView) { return true; }
    virtual void scrollViewDidScrollToTop(ScrollView& scrollView) {}
    virtual void scrollViewDidScroll(ScrollView& scrollView) {}
};

// A view whose content is larger than itself. The content offset is the origin of its bounds, so
// its subviews move as it scrolls. It holds its delegate weakly.
class ScrollView : public View {
public:
    static std::shared_ptr<ScrollView> create(Rect frame = {}) { return std::make_shared<ScrollView>(frame); }
    using View::View;

    std::string className() const override { return "ScrollView"; }

    Size contentSize() const { return m_contentSize; }
    void setContentSize(Size size) { m_contentSize = size; }
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset);
    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool on) { m_paging = on; }
    bool showsHorizontalScrollIndicator() const { return m_horizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool on) { m_horizontalIndicator = on; }
    bool showsVerticalScrollIndicator() const { return m_verticalIndicator; }
    void setShowsVerticalScrollIndicator(bool on) { m_verticalIndicator = on; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool on) { m_bounces = on; }
    bool scrollsToTop() const { return m_scrollsToTop; }
    void setScrollsToTop(bool on) { m_scrollsToTop = on; }
    std::shared_ptr<ScrollViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // What the user's gestures do. A tap on the status bar asks the delegate whether to scroll to
    // the top; a swipe on a paging scroll view moves to a page, and past the last page (or before
    // the first) it only bounces and stays at the edge.
    void statusBarTapped();
    int numberOfPages() const;
    int currentPage() const;
    void swipeToPage(int page);

protected:
    void dumpOwnFields(nlohmann::ordered_json& out) const override;

private:
    Size m_contentSize;
    bool m_paging{false};
    bool m_horizontalIndicator{true};
    bool m_verticalIndicator{true};
    bool m_bounces{true};
    bool m_scrollsToTop{true};
    std::weak_ptr<ScrollViewDelegate> m_delegate;
};

} // namespace ui
