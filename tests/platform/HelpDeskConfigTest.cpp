/*
 * Tests initialisation of the shared help-desk config. A user missing contact details, an
 * application id or a host fails at once with an error domain. A usable user gets the service's
 * answer only after its latency, exactly once, and callbacks are released once called. Tests move
 * time forward with advance so the latencies play out.
 */
#include "support/PlatformFixture.h"

#include <kits/HelpDeskConfig.h>
#include <kits/HelpDeskUser.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class HelpDeskConfigTest : public testing_support::PlatformFixture {
protected:
    // Starts an initialisation and records every callback it makes.
    void start(std::shared_ptr<kits::HelpDeskUser> user) {
        // The callbacks capture a copy of the shared list rather than the fixture, so outcomes can
        // be recorded whenever they arrive.
        auto outcomes = m_outcomes;
        kits::HelpDeskConfig::shared().initWithUser(
            std::move(user),
            [outcomes](auto&, const std::string& message) { outcomes->push_back("ok:" + message); },
            [outcomes](const foundation::Error& error) { outcomes->push_back("failed:" + error.domain); });
    }

    std::shared_ptr<std::vector<std::string>> m_outcomes = std::make_shared<std::vector<std::string>>();
};

std::shared_ptr<kits::HelpDeskUser> makeUser(std::optional<std::string> email,
                                             std::optional<std::string> phone,
                                             std::optional<std::string> appId,
                                             std::optional<std::string> host) {
    auto user = std::make_shared<kits::HelpDeskUser>();
    user->setPhone(std::move(phone));
    user->setUp(std::move(host), std::move(appId), std::move(email), "IOSAPP", std::nullopt);
    return user;
}

TEST_F(HelpDeskConfigTest, OwnCheckFailsAtOnceOtherwiseTheServiceAnswersLater) {
    struct Case {
        const char* name;
        std::optional<std::string> email, phone, appId, host;
        bool usable;
    } cases[] = {
        {"e-mail only", "a@b.c", std::nullopt, "app", "host", true},
        {"phone only", std::nullopt, "13800000000", "app", "host", true},
        {"neither e-mail nor phone", std::nullopt, std::nullopt, "app", "host", false},
        {"empty e-mail, no phone", "", std::nullopt, "app", "host", false},
        {"empty e-mail and phone", "", "", "app", "host", false},
        {"no application id", "a@b.c", std::nullopt, std::nullopt, "host", false},
        {"empty application id", "a@b.c", std::nullopt, "", "host", false},
        {"empty host", "a@b.c", "13800000000", "app", "", false},
        {"no host", "a@b.c", std::nullopt, "app", std::nullopt, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_outcomes->clear();
        auto user = makeUser(c.email, c.phone, c.appId, c.host);
        start(user);
        // The user becomes current even when its own check fails.
        EXPECT_EQ(kits::HelpDeskConfig::shared().currentUser(), user);
        if (c.usable) {
            // A usable user has no outcome until time passes.
            EXPECT_TRUE(m_outcomes->empty());
        } else {
            EXPECT_EQ(*m_outcomes, std::vector<std::string>{"failed:信息填写错误"});
        }
        // Ten seconds later each case has exactly one outcome, either the early failure or the
        // service's answer.
        advance(10);
        EXPECT_EQ(m_outcomes->size(), 1u);
    }
}

TEST_F(HelpDeskConfigTest, ServiceAnswersEachInitialisationOnceAfterItsLatency) {
    using Kind = kits::HelpDeskServiceAnswer::Kind;
    struct Case {
        const char* name;
        kits::HelpDeskServiceAnswer answer;
        std::string outcome;
    } cases[] = {
        {"ok", {Kind::Ok, "welcome", 0.5}, "ok:welcome"},
        {"error code", {Kind::Error, "unused", 1}, "failed:参数出错"},
        {"failed request", {Kind::Network, "unused", 2}, "failed:网络请求出现问题"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_outcomes->clear();
        kits::HelpDeskConfig::shared().setServiceAnswer(c.answer);
        start(makeUser("a@b.c", std::nullopt, "app", "host"));
        // Just short of the latency nothing has arrived, and 0.01 more delivers one outcome; for
        // example, the ok case gives ok:welcome at 0.5.
        advance(c.answer.latency - 0.01);
        EXPECT_TRUE(m_outcomes->empty());
        advance(0.01);
        EXPECT_EQ(*m_outcomes, std::vector<std::string>{c.outcome});
        // Further time brings no second callback.
        advance(10);
        EXPECT_EQ(m_outcomes->size(), 1u);
    }
}

TEST_F(HelpDeskConfigTest, CallbacksAreReleasedOnceCalled) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watched = token;
    kits::HelpDeskConfig::shared().initWithUser(
        makeUser("a@b.c", std::nullopt, "app", "host"), [token](auto&, auto&) {}, [token](auto&) {});
    token.reset();
    EXPECT_FALSE(watched.expired());
    advance(1);
    // Once the answer has arrived, the callbacks, and the token with them, are gone.
    EXPECT_TRUE(watched.expired());
}

} // namespace
