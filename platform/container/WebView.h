#pragma once

#include <ui/ScrollView.h>
#include <ui/View.h>

#include <foundation/URL.h>

#include <memory>
#include <optional>

namespace container {

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual void webViewDidStartLoad(class WebView& webView) {}
    virtual void webViewDidFinishLoad(class WebView& webView) {}
};

// The view the page runs in. A load starts at once and, unless the device holds it, finishes on
// the next turn of the main queue. Scripts evaluated in the page show in the device log. The page
// scrolls in the web view's own scroll view, which fills it; the screen dump shows that scroller's
// settings as the web view's.
class WebView : public ui::View {
public:
    static std::shared_ptr<WebView> create(ui::Rect frame);
    using ui::View::View;

    std::string className() const override { return "WebView"; }
    std::shared_ptr<ui::ScrollView> scrollView() const { return m_scrollView; }

    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { m_delegate = std::move(delegate); }

    void loadRequest(const foundation::URL& url);
    void reload();
    bool isLoading() const { return m_loading; }
    const std::optional<foundation::URL>& url() const { return m_url; }

    // Starts a load that finishes only when `finishLoad` is called.
    void startLoad();
    // Finishes the load in progress; false when none is.
    bool finishLoad();

    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);

    // When set, the next load started by `loadRequest` waits for `finishLoad`.
    static void holdNextLoad(bool hold);

protected:
    void dumpOwnFields(nlohmann::ordered_json& out) const override;

private:
    class PageScrollView;
    std::shared_ptr<ui::ScrollView> m_scrollView;
    std::weak_ptr<WebViewDelegate> m_delegate;
    std::optional<foundation::URL> m_url;
    bool m_loading{false};
    unsigned m_generation{0};
};

} // namespace container
