/*
 * Maps page actions onto the shared analytics client: `init` starts the client with the push app
 * key from the bundle settings, and the page-view and event actions pass their positional text
 * arguments straight on. Only `init` sends a result; the other actions never answer the page,
 * whether or not they report anything.
 */
#include "AnalyticsPlugin.h"

#include <container/CommandDelegate.h>
#include <kits/AnalyticsClient.h>
#include <Plugins/Shared/ServiceSettings.h>

namespace {
constexpr int kReportPolicy = 1;
constexpr const char* kChannel = "APPSTORE";
constexpr const char* kAttributeName = "key";
} // namespace

AnalyticsPlugin::AnalyticsPlugin() {
    addAction("init", &AnalyticsPlugin::init);
    addAction("pageStart", &AnalyticsPlugin::pageStart);
    addAction("pageEnd", &AnalyticsPlugin::pageEnd);
    addAction("pageEvent", &AnalyticsPlugin::pageEvent);
    addAction("pageEventPram", &AnalyticsPlugin::pageEventPram);
}

void AnalyticsPlugin::init(const container::CallRecordPtr& command) {
    kits::AnalyticsClient::shared().startWithAppKey(ServiceSettings::fromMainBundle().pushAppKey,
                                                    kReportPolicy, kChannel);
    // The answer carries no result object and is sent once the start call returns.
    sendResult(nullptr, command);
}

void AnalyticsPlugin::pageStart(const container::CallRecordPtr& command) {
    if (auto page = command->stringAtIndex(0))
        kits::AnalyticsClient::shared().beginLogPageView(*page);
}

void AnalyticsPlugin::pageEnd(const container::CallRecordPtr& command) {
    if (auto page = command->stringAtIndex(0))
        kits::AnalyticsClient::shared().endLogPageView(*page);
}

void AnalyticsPlugin::pageEvent(const container::CallRecordPtr& command) {
    if (auto eventId = command->stringAtIndex(0))
        kits::AnalyticsClient::shared().event(*eventId);
}

void AnalyticsPlugin::pageEventPram(const container::CallRecordPtr& command) {
    auto eventId = command->stringAtIndex(0);
    auto value = command->stringAtIndex(1);
    if (!eventId || !value)
        return;
    // Both texts are needed. The event gets one attribute named by kAttributeName that holds the
    // second argument, so ("buy", "42") becomes event buy with {key: 42}.
    kits::AnalyticsClient::shared().event(*eventId, {{kAttributeName, *value}});
}
