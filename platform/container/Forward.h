/*
 * Forward declarations of the container's classes, so headers can name them without their
 * definitions, and CallRecordPtr, the shared handle in which calls travel.
 */
#pragma once

#include <memory>

namespace container {

class CallRecord;
class ResultRecord;
class Plugin;
class CommandDelegate;
class CommandQueue;
class WebView;
class WebViewController;
class Configuration;
class Settings;

using CallRecordPtr = std::shared_ptr<CallRecord>;

} // namespace container
