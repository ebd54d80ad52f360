#pragma once

#include <container/CallRecord.h>
#include <container/Plugin.h>

// The page's way to the analytics client: `init` starts it; page views and events are passed on
// as they come, and only `init` answers. Arguments are read by position; an action whose text
// argument is missing, null or not a text has nothing to report and makes no client call.
class AnalyticsPlugin : public container::Plugin {
public:
    AnalyticsPlugin();
    std::string className() const override { return "AnalyticsPlugin"; }

    void init(const container::CallRecordPtr& command);
    void pageStart(const container::CallRecordPtr& command);
    void pageEnd(const container::CallRecordPtr& command);
    void pageEvent(const container::CallRecordPtr& command);
    void pageEventPram(const container::CallRecordPtr& command);
};
