#pragma once

namespace foundation {

// The app's shared cookie store; only its accept policy matters to the app.
class HTTPCookieStorage {
public:
    enum class AcceptPolicy { Always = 0, Never = 1, OnlyFromMainDocumentDomain = 2 };

    static HTTPCookieStorage& sharedHTTPCookieStorage();

    AcceptPolicy cookieAcceptPolicy() const { return m_policy; }
    void setCookieAcceptPolicy(AcceptPolicy policy);

private:
    AcceptPolicy m_policy{AcceptPolicy::OnlyFromMainDocumentDomain};
};

} // namespace foundation
