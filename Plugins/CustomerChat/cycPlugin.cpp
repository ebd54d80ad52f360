/*
 * Runs the page's customer-service chat actions on the shared chat kit. `chat` reads its named
 * text arguments into ChatArguments and applies head images, the user and an optional product
 * card. It then presents the kit's chat screen in a navigation controller over the page's
 * controller, and the screen's back button calls onBack, which dismisses what the page presents.
 * backUnreadCount pushes the kit's unread total into the page as a script and, like onBack, sends
 * no answer.
 */
#include "cycPlugin.h"

#include "ConversationDelegateExtension.h"

#include <container/CallRecord.h>
#include <container/CommandDelegate.h>
#include <container/ResultRecord.h>
#include <container/WebView.h>
#include <container/WebViewController.h>
#include <kits/ChatKit.h>
#include <kits/ChatViewController.h>
#include <kits/ConversationManager.h>
#include <ui/BarButtonItem.h>
#include <ui/Image.h>
#include <ui/NavigationController.h>
#include <ui/NavigationItem.h>

#include <foundation/Data.h>
#include <foundation/URL.h>

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kChatTitle = "Vorsel";
constexpr const char* kBackButtonTitle = "返回";

// The arguments of `chat`, each a text or absent.
struct ChatArguments {
    std::optional<std::string> title, desc, pictureUrlString, urlString, note, userName, uid, customerHImage,
        serviceHImage;

    static ChatArguments read(const container::CallRecord& command) {
        return {command.stringArgument("title"),
                command.stringArgument("desc"),
                command.stringArgument("pictureUrlString"),
                command.stringArgument("urlString"),
                command.stringArgument("note"),
                command.stringArgument("userName"),
                command.stringArgument("uid"),
                command.stringArgument("customerHImage"),
                command.stringArgument("serviceHImage")};
    }
};

// The image at a URL text; none when the text is no URL, the load fails or the data is no image.
std::shared_ptr<ui::Image> headImageAt(const std::string& text) {
    auto url = foundation::URL::withString(text);
    if (!url)
        return nullptr;
    auto data = foundation::Data::withContentsOfURL(*url);
    if (!data)
        return nullptr;
    return ui::Image::withData(*data);
}

std::shared_ptr<kits::ChatProductCard> productCard(const ChatArguments& args) {
    auto card = std::make_shared<kits::ChatProductCard>();
    card->title = args.title;
    card->desc = args.desc;
    card->pictureUrl = args.pictureUrlString;
    card->url = args.urlString;
    card->note = args.note;
    card->show = false;
    return card;
}

} // namespace

cycPlugin::cycPlugin() {
    addAction("chat", &cycPlugin::chat);
    addAction("backUnreadCount", &cycPlugin::backUnreadCount);
    addAction("onBack", &cycPlugin::onBack);
}

std::string cycPlugin::userDataText(const std::optional<std::string>& userName) {
    // The dump uses no indent, ensure_ascii off and the replace handler: non-ASCII text is kept as
    // it is, invalid UTF-8 becomes U+FFFD instead of throwing, and quotes are escaped. So Ann
    // gives [{"key":"real_name", "value":"Ann"}], and no name gives a value of "".
    auto value =
        nlohmann::json(userName.value_or("")).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return "[{\"key\":\"real_name\", \"value\":" + value + "}]";
}

void cycPlugin::chat(const container::CallRecordPtr& command) {
    auto args = ChatArguments::read(*command);
    auto& kit = kits::ChatKit::shared();
    // Head images are applied before the uid check, so they reach the kit even when the call then
    // fails.
    if (args.customerHImage)
        kit.appearance().setCustomerHeadImage(headImageAt(*args.customerHImage));
    if (args.serviceHImage)
        kit.appearance().setServiceHeadImage(headImageAt(*args.serviceHImage));

    // Without a uid the call is answered ERROR, and no user is set and no screen opens.
    if (!args.uid) {
        sendResult(container::ResultRecord::withStatus(container::ResultRecord::Error), command);
        return;
    }

    auto userInfo = std::make_shared<kits::ChatUserInfo>();
    userInfo->userId = args.uid;
    userInfo->data = userDataText(args.userName);
    kit.setUserInfo(userInfo);

    auto screen = kit.newChatViewController();
    screen->setTitle(kChatTitle);
    // A product card is added only when a title came; its other fields may still be absent.
    if (args.title)
        screen->setProductCard(productCard(args));
    screen->setHidesBottomBarWhenPushed(true);
    screen->navigationItem()->setLeftBarButtonItem(
        ui::BarButtonItem::create(kBackButtonTitle, ui::BarButtonItem::Bordered, weak_from_this(),
                                  [](foundation::Object& target, ui::BarButtonItem&) {
                                      static_cast<cycPlugin&>(target).onBack(nullptr);
                                  }));
    auto navigation = ui::NavigationController::create(screen);
    // With no page controller nothing is presented, yet the call is still answered OK.
    if (auto controller = viewController())
        controller->presentViewController(navigation, true, nullptr);

    sendResult(container::ResultRecord::withStatus(container::ResultRecord::OK), command);
}

void cycPlugin::backUnreadCount(const container::CallRecordPtr&) {
    auto count = kits::ChatKit::shared().conversationManager().totalUnreadCount();
    if (auto page = webView())
        page->stringByEvaluatingJavaScriptFromString(unreadCountScript(count));
}

void cycPlugin::onBack(const container::CallRecordPtr&) {
    auto controller = viewController();
    // Only what the page presents is closed: with nothing presented, dismissal would take the page
    // itself off screen wherever it is presented over another screen.
    if (controller && controller->presentedViewController())
        controller->dismissViewControllerAnimated(true, nullptr);
}
