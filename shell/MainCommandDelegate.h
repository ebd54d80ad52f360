#pragma once

#include <container/CommandDelegate.h>

// Passes every lookup on to the container's command delegate.
class MainCommandDelegate final : public container::CommandDelegate {
public:
    using container::CommandDelegate::CommandDelegate;

    std::shared_ptr<container::Plugin> getCommandInstance(const std::string& serviceName) override;
    std::string pathForResource(const std::string& resourcePath) override;
};
