#pragma once

#include <nlohmann/json_fwd.hpp>

namespace foundation {

// Property-list style values (dictionaries, arrays, texts, numbers, booleans) travel as JSON values.
using Value = nlohmann::json;

class Object;
class ClassRegistry;
class MainQueue;
class DeviceLog;
class NotificationCenter;
class UserDefaults;
class Bundle;
class URLCache;
class HTTPCookieStorage;
class URL;
struct Error;
struct Notification;

} // namespace foundation
