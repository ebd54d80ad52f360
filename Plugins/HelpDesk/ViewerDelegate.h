#pragma once

#include <container/Forward.h>

// What a help-desk screen tells the plug-in when it closes: the call record it answers with.
class ViewerDelegate {
public:
    virtual ~ViewerDelegate() = default;
    virtual void onClose(const container::CallRecordPtr& command) = 0;
    virtual void onClose2(const container::CallRecordPtr& command) = 0;
};
