#pragma once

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
// the next turn of the main queue. Scripts evaluated in the page show in the device log.
class WebView : public ui::View {
public:
    static std::shared_ptr<WebView> create(ui::Rect frame) { return std::make_shared<WebView>(frame); }
    using ui::View::View;

    std::string className() const override { return "WebView"; }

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

private:
    std::weak_ptr<WebViewDelegate> m_delegate;
    std::optional<foundation::URL> m_url;
    bool m_loading{false};
    unsigned m_generation{0};
};

} // namespace container
