#pragma once

#include <container/CallRecord.h>
#include <container/Plugin.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The page's push tags and aliases. Each action hands its input, as it came, to the push client and
// answers the page only from the client's completion: OK when a response object came back, ERROR
// when none did.
class PushPlugin : public container::Plugin {
public:
    PushPlugin();
    std::string className() const override { return "PushPlugin"; }

    void addTag(const container::CallRecordPtr& command);
    void removeTag(const container::CallRecordPtr& command);
    void removeAllTags(const container::CallRecordPtr& command);
    void addAlias(const container::CallRecordPtr& command);
    void setAlias(const container::CallRecordPtr& command);
    void removeAlias(const container::CallRecordPtr& command);

    // Answers a call once: OK when a response object came back, else ERROR. It keeps the call's
    // callback id (empty for none, which no answer reaches), not the call: an answer may wait long
    // on the push service, and many may wait, each held within the push client's own record.
    struct Answer {
        std::shared_ptr<PushPlugin> plugin;
        std::string callbackId;
        void operator()(bool hasResponse) const;
    };

private:
    Answer answering(const container::CallRecordPtr& command);
};
