#pragma once

#include "Forward.h"

#include <foundation/Object.h>

#include <memory>
#include <optional>
#include <string>

namespace container {

// How plug-ins answer the page and reach the container. A result for a callback id goes to the
// page's success or error callback (and shows in the device log); a result for no callback id
// reaches nothing. Handed no result record, it answers status 0 with a null message.
class CommandDelegate : public foundation::Object {
public:
    explicit CommandDelegate(std::weak_ptr<WebViewController> controller)
        : m_controller(std::move(controller)) {}
    std::string className() const override { return "CommandDelegate"; }

    virtual void sendPluginResult(const std::shared_ptr<ResultRecord>& result,
                                  const std::optional<std::string>& callbackId);
    virtual std::shared_ptr<Plugin> getCommandInstance(const std::string& serviceName);
    virtual std::string pathForResource(const std::string& resourcePath);
    const Settings& settings() const;
    void evalJs(const std::string& script);

private:
    std::weak_ptr<WebViewController> m_controller;
};

} // namespace container
