#pragma once

#include <foundation/Error.h>

#include <functional>
#include <memory>
#include <string>

namespace kits {

class HelpDeskUser;

// Domains of the errors an initialisation fails with.
inline constexpr const char* kHelpDeskInvalidUserDomain = "信息填写错误";
inline constexpr const char* kHelpDeskServiceErrorDomain = "参数出错";
inline constexpr const char* kHelpDeskNetworkErrorDomain = "网络请求出现问题";

// How the simulated help-desk service answers the initialisations started while it is set.
struct HelpDeskServiceAnswer {
    enum class Kind { Ok, Error, Network };
    Kind kind{Kind::Ok};
    std::string message{"ok"}; // the success message
    double latency{0.5};       // seconds until the answer arrives
};

// The help-desk kit's shared configuration.
//
// `initWithUser` makes the user the kit's current one and calls exactly one of its two callbacks,
// once: at once, before it returns, when the kit's own check of the user fails; otherwise on the
// main queue when the service answers. The kit holds the callbacks (and what they capture) only
// until it calls them.
class HelpDeskConfig {
public:
    using Success =
        std::function<void(const std::shared_ptr<HelpDeskUser>& user, const std::string& message)>;
    using Failure = std::function<void(const foundation::Error& error)>;

    static HelpDeskConfig& shared();

    const std::string& version() const { return m_version; }
    std::shared_ptr<HelpDeskUser> currentUser() const { return m_user; }

    void initWithUser(std::shared_ptr<HelpDeskUser> user, Success success, Failure failure);

    void setServiceAnswer(HelpDeskServiceAnswer answer) { m_answer = std::move(answer); }
    const HelpDeskServiceAnswer& serviceAnswer() const { return m_answer; }

    // The kit's own check before any request: an e-mail or a phone number, an application id and
    // a host, none of them empty.
    static bool isUsable(const HelpDeskUser& user);

private:
    std::string m_version{"3.4.2"};
    std::shared_ptr<HelpDeskUser> m_user;
    HelpDeskServiceAnswer m_answer;
};

} // namespace kits
