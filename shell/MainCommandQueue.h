#pragma once

#include <container/CommandQueue.h>

// Passes every call record on to the container's command queue.
class MainCommandQueue final : public container::CommandQueue {
public:
    using container::CommandQueue::CommandQueue;

    bool execute(const container::CallRecordPtr& command) override;
};
