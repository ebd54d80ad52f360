#pragma once

#include "Configuration.h"
#include "Forward.h"
#include "WebView.h"

#include <ui/ViewController.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace container {

// The screen the page runs in. It reads the container's configuration, makes the web view, makes
// the plug-ins marked for start when its view loads and the others on their first call, and loads
// the start page from the bundle's web folder. It owns its plug-ins, its command delegate and its
// command queue. Each start of a page load runs every plug-in's reset hook; each finished load
// posts the page-loaded notification.
class WebViewController : public ui::ViewController, public WebViewDelegate {
public:
    // Behaviour that app code may replace for the whole class, as extensions of the class do: the
    // appear handler, the autorotation answer and the status-bar answers. Every instance, made
    // before or after, runs the implementation in the slot at the moment it is asked.
    struct ClassMethods {
        std::function<void(WebViewController&, bool animated)> viewWillAppear;
        std::function<bool(WebViewController&)> shouldAutorotate;
        std::function<bool(WebViewController&)> prefersStatusBarHidden;
        std::function<int(WebViewController&)> preferredStatusBarStyle;
    };
    static const ClassMethods& classMethods();
    static ClassMethods defaultClassMethods();
    // Puts `implementation` in a slot and returns the one it replaced, so that the new one can
    // still call the old: `replaceClassMethod(&ClassMethods::shouldAutorotate, f)`.
    template <typename F> static F replaceClassMethod(F ClassMethods::*slot, F implementation) {
        return std::exchange(mutableClassMethods().*slot, std::move(implementation));
    }

    WebViewController();
    std::string className() const override { return "WebViewController"; }

    const Configuration& configuration() const { return *m_configuration; }
    const Settings& settings() const { return m_configuration->settings(); }
    std::shared_ptr<WebView> webView() const { return m_webView; }
    std::shared_ptr<CommandDelegate> commandDelegate();
    std::shared_ptr<CommandQueue> commandQueue();

    // The plug-in for a service, made (and initialised) on first use; null when the service or its
    // class is unknown.
    std::shared_ptr<Plugin> getCommandInstance(const std::string& serviceName);
    const std::vector<std::shared_ptr<Plugin>>& pluginObjects() const { return m_pluginOrder; }

    // The web view controller made most recently that is still alive (the device inspects it).
    static std::shared_ptr<WebViewController> current();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override {}
    void didReceiveMemoryWarning() override {}
    bool shouldAutorotate() override;
    bool prefersStatusBarHidden() override;
    int preferredStatusBarStyle() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) override;
    int supportedInterfaceOrientations() override;

    void webViewDidStartLoad(WebView& webView) override;
    void webViewDidFinishLoad(WebView& webView) override;

private:
    static ClassMethods& mutableClassMethods();
    static std::weak_ptr<WebViewController>& currentSlot();

    std::shared_ptr<const Configuration> m_configuration; // never null; empty when it could not be read
    std::shared_ptr<WebView> m_webView;
    std::shared_ptr<CommandDelegate> m_commandDelegate;
    std::shared_ptr<CommandQueue> m_commandQueue;
    std::map<std::string, std::shared_ptr<Plugin>> m_plugins; // by class name
    std::vector<std::shared_ptr<Plugin>> m_pluginOrder;
};

} // namespace container
