#pragma once

#include "Forward.h"

#include <foundation/Object.h>

#include <memory>

namespace container {

// Runs the page's calls on the plug-ins, one call record at a time.
class CommandQueue : public foundation::Object {
public:
    explicit CommandQueue(std::weak_ptr<WebViewController> controller)
        : m_controller(std::move(controller)) {}
    std::string className() const override { return "CommandQueue"; }

    // Finds the plug-in by service name and runs the action; an unknown service or action answers
    // the page ERROR with a message naming it. Returns whether the action ran.
    virtual bool execute(const CallRecordPtr& command);

private:
    std::weak_ptr<WebViewController> m_controller;
};

} // namespace container
