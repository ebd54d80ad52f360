/*
 * Models page loads. `startLoad` marks a load in progress, bumps the generation and tells the
 * delegate. `finishLoad` ends it, caches file bodies and tells the delegate again. `loadRequest`
 * queues the finish on the main queue unless the hold flag is set. That flag is shared by all web
 * views, kept across the Container reset step, and consumed by one load. The generation ties each
 * queued finish to the load that queued it.
 */
#include "WebView.h"

#include <foundation/DeviceLog.h>
#include <foundation/MainQueue.h>
#include <foundation/PlatformReset.h>
#include <foundation/PropertyList.h>
#include <foundation/URLCache.h>

namespace container {

namespace {
bool& holdSlot() {
    static foundation::KeptInstance<bool> hold(foundation::ResetStep::Container);
    return *hold;
}
} // namespace

class WebView::PageScrollView final : public ui::ScrollView {
public:
    using ui::ScrollView::ScrollView;
    void markAsPartOfWebView() { setPartOfSuperview(true); }
};

std::shared_ptr<WebView> WebView::create(ui::Rect frame) {
    auto webView = std::make_shared<WebView>(frame);
    // Sized to the web view's bounds, with flexible width and height so that it follows resizes.
    auto scroller = std::make_shared<PageScrollView>(webView->bounds());
    scroller->markAsPartOfWebView();
    scroller->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    webView->m_scrollView = scroller;
    webView->addSubview(scroller);
    return webView;
}

void WebView::dumpOwnFields(nlohmann::ordered_json& out) const {
    // Only a false scrollsToTop is written to the dump.
    if (!m_scrollView->scrollsToTop())
        out["scrollsToTop"] = false;
}

void WebView::holdNextLoad(bool hold) {
    holdSlot() = hold;
}

void WebView::loadRequest(const foundation::URL& url) {
    m_url = url;
    startLoad();
    // The held load stays in progress until someone calls finishLoad, and the flag resets so later
    // loads finish on their own.
    if (holdSlot()) {
        holdSlot() = false;
        return;
    }
    // A weak capture keeps a queued finish from holding the view alive.
    std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
    auto generation = m_generation;
    foundation::MainQueue::shared().async([weak, generation] {
        // For example, load A queues generation 1 and load B then raises it to 2. A's closure sees
        // 2 ≠ 1 and does nothing, and only B's closure finishes.
        if (auto self = weak.lock(); self && self->m_generation == generation)
            self->finishLoad();
    });
}

void WebView::reload() {
    // Finishes at once, with no queued step, and keeps the current URL.
    startLoad();
    finishLoad();
}

void WebView::startLoad() {
    // Keeps the view alive while the delegate runs.
    auto self = shared_from_this();
    ++m_generation; // a load started later supersedes a pending finish
    m_loading = true;
    foundation::DeviceLog::shared().emit("load", {{"phase", "start"}});
    if (auto delegate = m_delegate.lock())
        delegate->webViewDidStartLoad(*this);
}

bool WebView::finishLoad() {
    // With nothing loading it returns false and notifies no one.
    if (!m_loading)
        return false;
    auto self = shared_from_this();
    m_loading = false;
    // A file URL's body goes into the shared URL cache under its absolute string; an unreadable
    // file is skipped.
    if (m_url && m_url->isFileURL())
        if (auto body = foundation::readFile(m_url->path()))
            foundation::URLCache::sharedURLCache()->storeCachedResponse(m_url->absoluteString(), *body);
    foundation::DeviceLog::shared().emit("load", {{"phase", "finish"}});
    if (auto delegate = m_delegate.lock())
        delegate->webViewDidFinishLoad(*this);
    return true;
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    foundation::DeviceLog::shared().line("js").text("script", script);
    // The script is only logged; every call answers with an empty string.
    return {};
}

} // namespace container
