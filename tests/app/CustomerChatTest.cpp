/*
 * Exercises the cycPlugin customer-chat commands against the ChatKit singleton, the presented
 * navigation controller and the device log. chat reads an options object. uid decides whether the
 * chat screen is presented, and userName becomes a one-entry JSON user-data text. The title-led
 * keys form an optional product card, and the two head-image keys load pictures from file or http
 * URLs. onBack and the back button close only what the page presented. Unread counts reach the
 * page solely as kfgetunreadcount script calls, including before it loads, and the page retakes
 * the conversation-delegate role whenever it is about to appear.
 */
#include "support/AppFixture.h"
#include "support/LoopbackServer.h"

#include <Plugins/CustomerChat/ConversationDelegateExtension.h>
#include <Plugins/CustomerChat/cycPlugin.h>

#include <container/WebView.h>
#include <container/WebViewController.h>
#include <kits/ChatKit.h>
#include <kits/ChatViewController.h>
#include <kits/ConversationManager.h>
#include <ui/BarButtonItem.h>
#include <ui/Image.h>
#include <ui/NavigationController.h>
#include <ui/NavigationItem.h>
#include <ui/View.h>
#include <ui/Window.h>

#include <foundation/MainQueue.h>
#include <foundation/PropertyList.h>

using testing_support::AppFixture;
using testing_support::LoopbackServer;

namespace {

// The folder holding the PNG and text fixtures, taken from the VORSEL_TEST_DATA macro.
const std::string kTestData = VORSEL_TEST_DATA;

std::string fileURL(const std::string& name) {
    return "file://" + kTestData + "/" + name;
}

nlohmann::json imageSize(const std::shared_ptr<ui::Image>& image) {
    return image ? nlohmann::json{image->pixelWidth(), image->pixelHeight()} : nlohmann::json(nullptr);
}

} // namespace

class CustomerChatTest : public AppFixture {
protected:
    // Looks up the current controller on each call, so it follows a fresh boot.
    std::shared_ptr<container::WebViewController> page() const {
        return container::WebViewController::current();
    }
    kits::ChatKit& kit() const { return kits::ChatKit::shared(); }

    // The id defaults to "c1"; one test passes a null id to show that backUnreadCount behaves the
    // same either way.
    void call(const std::string& action, const nlohmann::json& args, const nlohmann::json& id = "c1") {
        run(nlohmann::json{{"call", {id, "cycPlugin", action, args}}}.dump());
    }
    void chat(const nlohmann::json& options) { call("chat", nlohmann::json::array({options})); }

    std::shared_ptr<ui::NavigationController> presentedChat() const {
        // The cast yields null when nothing is presented, or when what is presented is not a
        // navigation controller.
        return std::dynamic_pointer_cast<ui::NavigationController>(page()->presentedViewController());
    }
    std::shared_ptr<kits::ChatViewController> chatScreen() const {
        auto nav = presentedChat();
        return nav ? std::dynamic_pointer_cast<kits::ChatViewController>(nav->viewControllers().front())
                   : nullptr;
    }
    // The page leaves the window once a full-screen presentation finishes, which marks the moment
    // the chat really covers it.
    bool pageInWindow() const { return page()->view()->window() != nullptr; }
    std::vector<std::string> scripts() const {
        std::vector<std::string> out;
        for (auto& line : events("js"))
            out.push_back(line["script"]);
        return out;
    }
    // Keeps the args of the last "kit" row with that op, or null when there is none, so an
    // untouched image shows as is_null().
    nlohmann::ordered_json lastKit(const std::string& op) const {
        nlohmann::ordered_json found;
        for (auto& line : events("kit"))
            if (line["op"] == op)
                found = line["args"];
        return found;
    }
};

TEST_F(CustomerChatTest, ChatOpensTheKitScreenOverThePageAndTheBackButtonClosesIt) {
    chat({{"uid", "u-1"},
          {"userName", "Li"},
          {"title", "Shoe"},
          {"note", "blue"},
          {"customerHImage", fileURL("head-3x2.png")},
          {"serviceHImage", fileURL("head-4x5.png")}});

    auto results = events("result");
    ASSERT_EQ(results.size(), 1u);
    // A successful open answers once, with status 1, no message and keep false.
    EXPECT_EQ(results[0]["status"], 1);
    EXPECT_EQ(results[0]["message"], nullptr);
    EXPECT_EQ(results[0]["keep"], false);
    ASSERT_EQ(events("present").size(), 1u);
    EXPECT_EQ(events("present")[0]["animated"], true);

    auto user = kit().userInfo();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userId, "u-1");
    // The user data is the JSON text built by userDataText, kept as a string rather than as a
    // parsed object.
    EXPECT_EQ(user->data, R"([{"key":"real_name", "value":"Li"}])");

    std::weak_ptr<ui::NavigationController> nav = presentedChat();
    std::weak_ptr<kits::ChatViewController> screen = chatScreen();
    ASSERT_TRUE(screen.lock());
    EXPECT_EQ(nav.lock()->viewControllers().size(), 1u);
    // The screen's title is the fixed "Vorsel", not the product title "Shoe".
    EXPECT_EQ(screen.lock()->title(), "Vorsel");
    EXPECT_TRUE(screen.lock()->hidesBottomBarWhenPushed());
    EXPECT_EQ(imageSize(screen.lock()->customerHeadImage()), nlohmann::json({3, 2}));
    EXPECT_EQ(imageSize(screen.lock()->serviceHeadImage()), nlohmann::json({4, 5}));
    auto card = screen.lock()->productCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->title, "Shoe");
    EXPECT_EQ(card->note, "blue");
    // show is false on every card built from chat options.
    EXPECT_FALSE(card->show);

    auto back = screen.lock()->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title(), "返回");
    EXPECT_EQ(back->style(), ui::BarButtonItem::Bordered);
    // The back button targets the same cycPlugin instance that the page's getCommandInstance
    // returns.
    EXPECT_EQ(back->target(), page()->getCommandInstance("cycPlugin"));

    EXPECT_TRUE(pageInWindow()); // until the presentation has finished
    // After 0.3 s the animated presentation has finished, and only then does the page leave the
    // window.
    run(R"({"advance":0.3})");
    EXPECT_FALSE(pageInWindow());

    clearLog();
    // Drops the test's strong reference, so the expiry checks below depend only on what the app
    // itself holds.
    back.reset();
    run(R"({"tap":{"bar-button":"返回"}})");
    ASSERT_EQ(events("dismiss").size(), 1u);
    EXPECT_EQ(events("dismiss")[0]["animated"], true);
    EXPECT_TRUE(pageInWindow());
    run(R"({"advance":0.3})");
    EXPECT_TRUE(pageInWindow());
    EXPECT_EQ(page()->presentedViewController(), nullptr);
    // Once the dismissal finishes, nothing keeps the navigation controller or the screen alive.
    EXPECT_TRUE(nav.expired());
    EXPECT_TRUE(screen.expired());
    // Closing through the back button sends no answer to the page.
    EXPECT_TRUE(events("result").empty());
}

TEST_F(CustomerChatTest, ArgumentsOfTheWrongKindCountAsAbsent) {
    struct Case {
        const char* name;
        nlohmann::json args;
    } cases[] = {
        {"no argument", nlohmann::json::array()},
        {"null", nlohmann::json::array({nullptr})},
        {"a text", nlohmann::json::array({"u-1"})},
        {"an array", nlohmann::json::array({nlohmann::json::array({"u-1"})})},
        {"uid null", nlohmann::json::array({{{"uid", nullptr}}})},
        {"uid a number", nlohmann::json::array({{{"uid", 7}}})},
        {"uid a boolean", nlohmann::json::array({{{"uid", true}}})},
        {"uid an object", nlohmann::json::array({{{"uid", {{"id", "u-1"}}}}})},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        call("chat", c.args);
        auto results = events("result");
        ASSERT_EQ(results.size(), 1u);
        // Every missing or mistyped uid gives status 9, with no presentation, no kit row and no
        // user info set.
        EXPECT_EQ(results[0]["status"], 9);
        EXPECT_EQ(results[0]["message"], nullptr);
        EXPECT_TRUE(events("present").empty());
        EXPECT_TRUE(events("kit").empty());
        EXPECT_EQ(kit().userInfo(), nullptr);
    }
}

TEST_F(CustomerChatTest, AProductCardNeedsATitle) {
    using Card = std::optional<kits::ChatProductCard>;
    struct Case {
        const char* name;
        nlohmann::json options;
        Card card;
    } cases[] = {
        {"title alone", {{"title", "Shoe"}}, kits::ChatProductCard{"Shoe", {}, {}, {}, {}, false}},
        {"empty title", {{"title", ""}}, kits::ChatProductCard{"", {}, {}, {}, {}, false}},
        {"every key",
         {{"title", "Shoe"}, {"desc", "d"}, {"pictureUrlString", "p"}, {"urlString", "u"}, {"note", "n"}},
         kits::ChatProductCard{"Shoe", "d", "p", "u", "n", false}},
        {"no title",
         {{"desc", "d"}, {"pictureUrlString", "p"}, {"urlString", "u"}, {"note", "n"}},
         std::nullopt},
        {"title of the wrong kind", {{"title", 3}, {"desc", "d"}}, std::nullopt},
        {"other keys of the wrong kind",
         {{"title", "Shoe"}, {"desc", 1}, {"note", nullptr}},
         kits::ChatProductCard{"Shoe", {}, {}, {}, {}, false}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = c.options;
        // A uid is added to each case so the screen opens and its card can be read.
        options["uid"] = "u-1";
        chat(options);
        auto screen = chatScreen();
        ASSERT_TRUE(screen);
        auto card = screen->productCard();
        // A card exists exactly when the title is a string; an empty string still counts, while a
        // numeric title gives none and mistyped other keys just stay empty.
        ASSERT_EQ(card != nullptr, c.card.has_value());
        if (card) {
            EXPECT_EQ(card->title, c.card->title);
            EXPECT_EQ(card->desc, c.card->desc);
            EXPECT_EQ(card->pictureUrl, c.card->pictureUrl);
            EXPECT_EQ(card->url, c.card->url);
            EXPECT_EQ(card->note, c.card->note);
            EXPECT_FALSE(card->show);
        }
        // Closes this case's chat, so the next iteration presents a new one.
        call("onBack", nlohmann::json::array());
        run(R"({"advance":0.6})"); // the opening ends, then the closing
    }
}

TEST_F(CustomerChatTest, HeadImagesLoadFromURLsAndABadOneClearsTheImage) {
    auto png = foundation::readFile(kTestData + "/head-4x5.png").value_or("");
    // Serves the 4x5 PNG and a plain-text body from a local port.
    LoopbackServer server({{"/head.png", {.body = png}}, {"/text", {.body = "plain text"}}});
    // Points at a port with nothing listening, for the dead-host case.
    auto dead = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/head.png";
    struct Case {
        const char* name;
        std::string url;
        nlohmann::json image;
    } cases[] = {
        {"file", fileURL("head-3x2.png"), {3, 2}},
        {"http", server.url("/head.png"), {4, 5}},
        {"not an image", fileURL("not-an-image.txt"), nullptr},
        {"http text", server.url("/text"), nullptr},
        {"missing file", fileURL("missing.png"), nullptr},
        {"dead host", dead, nullptr},
        {"not a URL", "head image", nullptr},
        {"empty", "", nullptr},
        {"other scheme", "ftp://127.0.0.1/head.png", nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set a picture first, so that a failure shows as clearing it.
        chat({{"customerHImage", fileURL("head-4x5.png")}, {"serviceHImage", fileURL("head-4x5.png")}});
        clearLog();
        chat({{"customerHImage", c.url}, {"serviceHImage", c.url}});
        EXPECT_EQ(imageSize(kit().appearance().customerHeadImage()), c.image);
        EXPECT_EQ(imageSize(kit().appearance().serviceHeadImage()), c.image);
        // The kit's log rows record the same outcome: [w,h] on success, null on failure.
        EXPECT_EQ(nlohmann::json(lastKit("customer-head-image")["image"]), c.image);
        EXPECT_EQ(nlohmann::json(lastKit("service-head-image")["image"]), c.image);
        // Without a uid the images are still set, and nothing opens.
        EXPECT_EQ(events("result")[0]["status"], 9);
        EXPECT_TRUE(events("present").empty());
    }
}

TEST_F(CustomerChatTest, HeadImagesStayUntilSetAgain) {
    chat({{"customerHImage", fileURL("head-3x2.png")}, {"serviceHImage", fileURL("head-4x5.png")}});
    clearLog();
    // A numeric serviceHImage counts as absent: no head-image rows are logged, and both earlier
    // images stay on the screen.
    chat({{"uid", "u-1"}, {"serviceHImage", 5}});
    EXPECT_TRUE(lastKit("customer-head-image").is_null());
    EXPECT_TRUE(lastKit("service-head-image").is_null());
    EXPECT_EQ(imageSize(chatScreen()->customerHeadImage()), nlohmann::json({3, 2}));
    EXPECT_EQ(imageSize(chatScreen()->serviceHeadImage()), nlohmann::json({4, 5}));
}

TEST_F(CustomerChatTest, TheUserDataTextIsValidJsonForAnyName) {
    struct Case {
        const char* name;
        std::optional<std::string> userName;
        std::string text;
    } cases[] = {
        {"plain", "Li Lei", R"([{"key":"real_name", "value":"Li Lei"}])"},
        {"absent", std::nullopt, R"([{"key":"real_name", "value":""}])"},
        {"empty", "", R"([{"key":"real_name", "value":""}])"},
        {"quotation mark", "a\"b", R"([{"key":"real_name", "value":"a\"b"}])"},
        {"reverse solidus", "a\\b", R"([{"key":"real_name", "value":"a\\b"}])"},
        {"control characters", "a\nb\tc\x01", R"([{"key":"real_name", "value":"a\nb\tc\u0001"}])"},
        {"non-ASCII", "李雷 ✓", R"([{"key":"real_name", "value":"李雷 ✓"}])"},
        {"solidus and braces", "}]/{", R"([{"key":"real_name", "value":"}]/{"}])"},
        {"broken UTF-8", "a\xff", "[{\"key\":\"real_name\", \"value\":\"a\xef\xbf\xbd\"}]"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = cycPlugin::userDataText(c.userName);
        EXPECT_EQ(text, c.text);
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(parsed.is_array());
        ASSERT_EQ(parsed.size(), 1u);
        EXPECT_EQ(parsed[0].size(), 2u);
        EXPECT_EQ(parsed[0]["key"], "real_name");
        // The broken-UTF-8 case is left out here, because its parsed value holds the replacement
        // character rather than the input byte.
        if (c.userName && std::string(c.name) != "broken UTF-8") {
            EXPECT_EQ(parsed[0]["value"], *c.userName);
        }
    }
}

TEST_F(CustomerChatTest, AnEmptyUidStillOpensTheChat) {
    // Only the type is checked, so an empty uid opens the chat with an empty user id.
    chat({{"uid", ""}});
    EXPECT_EQ(events("result")[0]["status"], 1);
    EXPECT_EQ(kit().userInfo()->userId, "");
    EXPECT_TRUE(chatScreen());
}

TEST_F(CustomerChatTest, ThePageHearsTheCountOnlyThroughItsScriptFunction) {
    run(R"({"chat":{"unread":5}})");
    EXPECT_EQ(scripts(), std::vector<std::string>({"kfgetunreadcount(5)"}));

    clearLog();
    call("backUnreadCount", nlohmann::json::array());
    // Without arguments, with an extra argument, or with a null id, the command runs the same
    // script and answers nothing.
    call("backUnreadCount", nlohmann::json::array({"ignored"}), nullptr);
    EXPECT_EQ(scripts(), std::vector<std::string>({"kfgetunreadcount(5)", "kfgetunreadcount(5)"}));
    EXPECT_TRUE(events("result").empty());

    clearLog();
    run(R"({"chat":{"unread":0}})");
    call("backUnreadCount", nlohmann::json::array());
    EXPECT_EQ(scripts(), std::vector<std::string>({"kfgetunreadcount(0)", "kfgetunreadcount(0)"}));
    // Any int, even a negative one, goes between the parentheses unchanged.
    EXPECT_EQ(unreadCountScript(-3), "kfgetunreadcount(-3)");
}

TEST_F(CustomerChatTest, CountsReachThePageFromLaunchBeforeItHasLoaded) {
    // Resets the device so that boot can start a fresh one with the page load held.
    m_device.reset();
    boot([](device::Options& options) { options.holdLoad = true; });
    run(R"({"chat":{"unread":2}})");
    run(R"({"load":"finish"})");
    run(R"({"chat":{"unread":3}})");
    // The count sent before the load finished still reaches the page, and in order.
    EXPECT_EQ(scripts(), std::vector<std::string>({"kfgetunreadcount(2)", "kfgetunreadcount(3)"}));
}

TEST_F(CustomerChatTest, ThePageBecomesTheDelegateAgainEachTimeItIsAboutToAppear) {
    auto& manager = kit().conversationManager();
    auto pageDelegate = conversationDelegateOf(*page());
    EXPECT_EQ(manager.delegate(), pageDelegate);

    // Another web view controller takes the role over; the kit holds it weakly.
    auto other = std::make_shared<container::WebViewController>();
    other->viewWillAppear(false);
    EXPECT_EQ(manager.delegate(), conversationDelegateOf(*other));
    other.reset();
    // After the other controller is released the role is empty; it does not fall back to the page
    // until the page is about to appear again.
    EXPECT_EQ(manager.delegate(), nullptr);

    // The chat covers the page and leaves again: the page is about to appear and takes the role back.
    chat({{"uid", "u-1"}});
    run(R"({"advance":0.3})");
    call("onBack", nlohmann::json::array());
    // Dismissing the chat makes the page about to appear, so the page's delegate is in place
    // again.
    EXPECT_EQ(manager.delegate(), pageDelegate);
    clearLog();
    run(R"({"chat":{"unread":9}})");
    EXPECT_EQ(scripts(), std::vector<std::string>({"kfgetunreadcount(9)"}));
}

TEST_F(CustomerChatTest, OnBackAnswersNothingAndClosesOnlyWhatThePagePresents) {
    // With nothing presented, onBack dismisses nothing.
    call("onBack", nlohmann::json::array());
    EXPECT_TRUE(events("dismiss").empty());

    // The page shown presented over another screen stays where it is.
    auto host = std::make_shared<ui::ViewController>();
    run(R"({"advance":1})");
    auto root = page()->view()->window();
    ASSERT_TRUE(root);
    root->insertSubviewBelow(host->view(), page()->view().get());
    host->presentViewController(page(), false, nullptr);
    clearLog();
    call("onBack", nlohmann::json::array());
    run(R"({"advance":1})");
    // onBack never dismisses the page itself from the controller that presented it.
    EXPECT_TRUE(events("dismiss").empty());
    EXPECT_EQ(page()->presentingViewController(), host);
    EXPECT_TRUE(events("result").empty());
    host->dismissViewControllerAnimated(false, nullptr);
}

TEST_F(CustomerChatTest, ClosingTheChatBeforeItHasFinishedOpeningLeavesThePageOnScreen) {
    chat({{"uid", "u-1"}});
    // onBack arrives during the opening animation; a second later the page is back in the window
    // and nothing is presented.
    call("onBack", nlohmann::json::array());
    run(R"({"advance":1})");
    EXPECT_TRUE(pageInWindow());
    EXPECT_EQ(page()->presentedViewController(), nullptr);
}
