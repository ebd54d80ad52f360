#pragma once

#include "Forward.h"

#include <foundation/Object.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace container {

// The base of every plug-in. The container makes a plug-in by its class name, attaches it to the
// web view controller (held weakly: the controller owns its plug-ins), calls `pluginInitialize`
// once, and `onReset` each time the web view starts loading a page. Actions are methods found by
// the name the page uses.
class Plugin : public foundation::Object {
public:
    using Action = std::function<void(Plugin&, const CallRecordPtr&)>;

    virtual void pluginInitialize() {}
    virtual void onReset() {}

    std::shared_ptr<WebView> webView() const;
    std::shared_ptr<WebViewController> viewController() const;
    std::shared_ptr<CommandDelegate> commandDelegate() const;
    // The container's settings, as the command delegate reads them: the one way a plug-in reads a
    // setting (`text`, `boolean`, `number`; an absent one is none, for the plug-in's own default).
    // Empty while the plug-in belongs to no controller.
    const Settings& settings() const;

    bool hasAction(const std::string& name) const { return m_actions.count(name) != 0; }
    std::vector<std::string> actionNames() const;
    // Runs the action of that name; false, doing nothing, when the plug-in has none.
    bool perform(const std::string& name, const CallRecordPtr& command);

    void attach(const std::shared_ptr<WebViewController>& controller) { m_viewController = controller; }

    // Answers `command` through the command delegate (no record: status 0). A null command has no
    // callback id, so its answer reaches no page.
    void sendResult(const std::shared_ptr<ResultRecord>& result, const CallRecordPtr& command) const;
    // The same for a call of which only the callback id was kept (an answer that waits long).
    void sendResult(const std::shared_ptr<ResultRecord>& result,
                    const std::optional<std::string>& callbackId) const;

protected:
    template <typename T> void addAction(const std::string& name, void (T::*method)(const CallRecordPtr&)) {
        m_actions[name] = [method](Plugin& self, const CallRecordPtr& command) {
            (static_cast<T&>(self).*method)(command);
        };
    }

private:
    std::weak_ptr<WebViewController> m_viewController;
    std::map<std::string, Action> m_actions;
};

} // namespace container
