/*
 * Hooks viewWillAppear on the web view controller class so that each controller, as it appears,
 * becomes the chat kit's conversation delegate through a delegate object attached to it. That
 * delegate holds the controller weakly and turns each unread-count change into a script run in the
 * controller's web view, so counts go to whichever controller appeared last.
 */
#include "ConversationDelegateExtension.h"

#include <container/WebView.h>
#include <container/WebViewController.h>
#include <kits/ChatKit.h>
#include <kits/ConversationManager.h>

#include <fmt/format.h>

namespace {

// The slot where each controller keeps its one delegate, so repeated appearances reuse the same
// object.
const foundation::AttachedKey<std::shared_ptr<kits::ConversationDelegate>> kConversationDelegateKey{};

// The controller cannot take on the delegate role itself, so this stands in for it.
class WebViewControllerConversationDelegate final : public kits::ConversationDelegate {
public:
    explicit WebViewControllerConversationDelegate(std::weak_ptr<foundation::Object> controller)
        : m_controller(std::move(controller)) {}

    void totalUnreadCountDidChange(long count) override {
        auto object = m_controller.lock();
        if (!object)
            return;
        // The cast holds because these delegates are made only by conversationDelegateOf, which is
        // given a WebViewController.
        if (auto webView = static_cast<container::WebViewController&>(*object).webView())
            webView->stringByEvaluatingJavaScriptFromString(unreadCountScript(count));
    }

private:
    std::weak_ptr<foundation::Object> m_controller;
};

using AppearHandler = std::function<void(container::WebViewController&, bool)>;

// The appear handling the extension took the place of.
AppearHandler& replacedViewWillAppear() {
    static AppearHandler handler;
    return handler;
}

void viewWillAppear(container::WebViewController& controller, bool animated) {
    // The class's earlier appear handling runs first so it is kept; only then does this controller
    // take over the conversation delegate.
    replacedViewWillAppear()(controller, animated);
    kits::ChatKit::shared().conversationManager().setDelegate(conversationDelegateOf(controller));
}

} // namespace

std::string unreadCountScript(long count) {
    return fmt::format("kfgetunreadcount({})", count);
}

void installConversationDelegateExtension() {
    // The static's initializer runs once, so repeated installs do not wrap the method again; a
    // second wrap would store this handler as the replaced one and make it call itself endlessly.
    static const bool installed = [] {
        replacedViewWillAppear() = container::WebViewController::replaceClassMethod(
            &container::WebViewController::ClassMethods::viewWillAppear, AppearHandler(viewWillAppear));
        return true;
    }();
    (void)installed;
}

std::shared_ptr<kits::ConversationDelegate> conversationDelegateOf(container::WebViewController& controller) {
    if (auto attached = controller.attached(kConversationDelegateKey))
        return *attached;
    auto delegate = std::make_shared<WebViewControllerConversationDelegate>(controller.weak_from_this());
    controller.setAttached(kConversationDelegateKey, delegate);
    return delegate;
}
