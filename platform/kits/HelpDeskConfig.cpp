/*
 * Checks a help-desk user and answers its initialisation with the simulated service answer. A bad
 * user fails at once; any other user gets its answer on the main queue after the answer's latency.
 */
#include "HelpDeskConfig.h"

#include "HelpDeskUser.h"
#include "KitLog.h"

#include <foundation/MainQueue.h>
#include <foundation/PlatformReset.h>

namespace kits {

namespace {
constexpr long kServiceErrorCode = 400;
constexpr long kNetworkErrorCode = -1009;

// An absent text and an empty one both count as unfilled.
bool filled(const std::optional<std::string>& text) {
    return text && !text->empty();
}
} // namespace

HelpDeskConfig& HelpDeskConfig::shared() {
    static foundation::KeptInstance<HelpDeskConfig> config(foundation::ResetStep::Kits);
    return *config;
}

bool HelpDeskConfig::isUsable(const HelpDeskUser& user) {
    // For example, an empty e-mail with a filled phone passes, provided the app id and the host
    // are both non-empty.
    return (filled(user.email()) || filled(user.phone())) && filled(user.appId()) && filled(user.host());
}

void HelpDeskConfig::initWithUser(std::shared_ptr<HelpDeskUser> user, Success success, Failure failure) {
    // A blank user stands in for null, so the log line still carries every key, all null.
    HelpDeskUser none;
    auto& u = user ? *user : none;
    logKit("help-desk", "init",
           {{"userName", orNull(u.userName())},
            {"host", orNull(u.host())},
            {"appId", orNull(u.appId())},
            {"email", orNull(u.email())},
            {"appName", orNull(u.appName())},
            {"deviceToken", orNull(u.deviceToken())}});
    // Stored before the check, so a refused or null user still becomes the current one.
    m_user = user;
    if (!user || !isUsable(*user)) {
        if (failure)
            failure(
                {kHelpDeskInvalidUserDomain, 0, "the user needs an e-mail or a phone, an app id and a host"});
        return;
    }
    // Copied now, so a setServiceAnswer after this call does not change the pending answer.
    auto answer = m_answer;
    foundation::MainQueue::shared().afterSeconds(answer.latency, [answer, user = std::move(user),
                                                                  success = std::move(success),
                                                                  failure = std::move(failure)] {
        using Kind = HelpDeskServiceAnswer::Kind;
        if (answer.kind == Kind::Ok) {
            if (success)
                success(user, answer.message);
        } else if (failure) {
            // Error fails with code 400 and Network with code -1009, each under its own domain;
            // the invalid-user failure uses code 0.
            if (answer.kind == Kind::Error)
                failure({kHelpDeskServiceErrorDomain, kServiceErrorCode, "the service refused the request"});
            else
                failure({kHelpDeskNetworkErrorDomain, kNetworkErrorCode,
                         "the request did not reach the service"});
        }
    });
}

} // namespace kits
