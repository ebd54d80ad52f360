#pragma once

#include <string>

// The fixed settings of the outside services, read from the app's Info.plist.
struct ServiceSettings {
    std::string chatAppKey;
    std::string pushAppKey; // also the analytics key
    std::string helpDeskAppId;
    std::string helpDeskHostName;
    std::string helpDeskMailDomain;

    // Reads every setting; throws foundation::BundleError naming the first key that is missing.
    static ServiceSettings fromMainBundle();
};

// Info.plist keys of the settings.
inline constexpr const char* kChatAppKeyInfoKey = "VorselChatAppKey";
inline constexpr const char* kPushAppKeyInfoKey = "VorselPushAppKey";
inline constexpr const char* kHelpDeskAppIdInfoKey = "VorselHelpDeskAppId";
inline constexpr const char* kHelpDeskHostInfoKey = "VorselHelpDeskHost";
inline constexpr const char* kHelpDeskMailDomainInfoKey = "VorselHelpDeskMailDomain";
