#pragma once

namespace container {

// Notifications the container listens for or posts on the default notification centre.
inline constexpr const char* kOpenURLNotification = "open-url";
inline constexpr const char* kLocalNotification = "local-notification";
inline constexpr const char* kRemoteNotificationToken = "remote-token";
inline constexpr const char* kRemoteNotificationError = "remote-error";
// Posted after each finished page load, with the web view as sender.
inline constexpr const char* kPageDidLoadNotification = "page-did-load";

} // namespace container
