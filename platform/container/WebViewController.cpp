/*
 * Runs the page screen. The constructor takes the shared configuration, falling back to an empty
 * one on BundleError. `loadView` records this controller as current. `viewDidLoad` makes the web
 * view, the command delegate, the queue and the plug-ins marked onload, then loads the start page.
 * Other plug-ins are made lazily by `getCommandInstance` and cached by class name. The class-wide
 * behaviours dispatch through one static ClassMethods table that `replaceClassMethod` can change.
 */
#include "WebViewController.h"

#include "CommandDelegate.h"
#include "CommandQueue.h"
#include "Notifications.h"
#include "Plugin.h"

#include <ui/Screen.h>

#include <foundation/Bundle.h>
#include <foundation/ClassRegistry.h>
#include <foundation/DeviceLog.h>
#include <foundation/NotificationCenter.h>
#include <foundation/Strings.h>

#include <fmt/format.h>

namespace container {

// Each default forwards to the ui::ViewController base, except autorotation, which always answers
// true.
WebViewController::ClassMethods WebViewController::defaultClassMethods() {
    return {
        [](WebViewController& controller, bool animated) {
            controller.ui::ViewController::viewWillAppear(animated);
        },
        [](WebViewController&) { return true; },
        [](WebViewController& controller) { return controller.ui::ViewController::prefersStatusBarHidden(); },
        [](WebViewController& controller) {
            return controller.ui::ViewController::preferredStatusBarStyle();
        },
    };
}

WebViewController::ClassMethods& WebViewController::mutableClassMethods() {
    // A function-local static, built from the defaults on first use.
    static ClassMethods methods = defaultClassMethods();
    return methods;
}

const WebViewController::ClassMethods& WebViewController::classMethods() {
    return mutableClassMethods();
}

WebViewController::WebViewController() : m_configuration(std::make_shared<const Configuration>()) {
    try {
        // When this throws, the empty configuration from the initialiser stays in place.
        m_configuration = Configuration::main();
    } catch (const foundation::BundleError& error) {
        foundation::systemLog(
            fmt::format("container: {}; running with an empty configuration", error.what()));
    }
}

std::weak_ptr<WebViewController>& WebViewController::currentSlot() {
    static std::weak_ptr<WebViewController> current;
    return current;
}

std::shared_ptr<WebViewController> WebViewController::current() {
    return currentSlot().lock();
}

std::shared_ptr<CommandDelegate> WebViewController::commandDelegate() {
    // Made lazily; shared_from_this requires the controller to be owned by a shared_ptr by then.
    if (!m_commandDelegate)
        m_commandDelegate = std::make_shared<CommandDelegate>(
            std::static_pointer_cast<WebViewController>(shared_from_this()));
    return m_commandDelegate;
}

std::shared_ptr<CommandQueue> WebViewController::commandQueue() {
    if (!m_commandQueue)
        m_commandQueue =
            std::make_shared<CommandQueue>(std::static_pointer_cast<WebViewController>(shared_from_this()));
    return m_commandQueue;
}

std::shared_ptr<Plugin> WebViewController::getCommandInstance(const std::string& serviceName) {
    // Case-blind, by Configuration::feature.
    const auto* feature = m_configuration->feature(serviceName);
    if (!feature)
        return nullptr;
    // Cached by class name, so two services mapping to one class share one instance.
    if (auto it = m_plugins.find(feature->className); it != m_plugins.end())
        return it->second;
    auto plugin =
        std::dynamic_pointer_cast<Plugin>(foundation::ClassRegistry::shared().make(feature->className));
    if (!plugin) {
        foundation::systemLog(fmt::format("container: plug-in class {} of service {} is not available",
                                          feature->className, feature->service));
        return nullptr;
    }
    // Attached and registered before pluginInitialize, so initialisation can reach the controller
    // and a nested lookup finds the cached instance.
    plugin->attach(std::static_pointer_cast<WebViewController>(shared_from_this()));
    m_plugins[feature->className] = plugin;
    m_pluginOrder.push_back(plugin);
    plugin->pluginInitialize();
    return plugin;
}

namespace {
// What keeps the start page from loading, in words for the log; empty when nothing does.
std::string startPageProblem(const std::filesystem::path& start) {
    std::error_code error;
    // The error_code overload does not throw. A missing file also sets the error, which is why
    // not_found is tested first.
    auto type = std::filesystem::status(start, error).type();
    if (type == std::filesystem::file_type::regular)
        return {};
    if (type == std::filesystem::file_type::not_found)
        return "not found";
    if (error)
        return "cannot be read: " + error.message();
    return "is not a regular file";
}
} // namespace

void WebViewController::loadView() {
    // Recorded before the base loadView runs.
    currentSlot() = std::static_pointer_cast<WebViewController>(shared_from_this());
    ui::ViewController::loadView();
    view()->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
}

void WebViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    auto root = view();
    m_webView = WebView::create(root->bounds());
    m_webView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    m_webView->setBackgroundColor(ui::Color::white());
    m_webView->setDelegate(std::static_pointer_cast<WebViewController>(shared_from_this()));
    root->addSubview(m_webView);
    // Made eagerly so that both exist before any onload plug-in initialises.
    commandDelegate();
    commandQueue();

    // Onload plug-ins are made in file order.
    for (auto& feature : m_configuration->features())
        if (feature.onload)
            getCommandInstance(feature.service);

    auto start = foundation::Bundle::main().bundlePath() / "www" / m_configuration->startPage();
    // A problem is only logged, and the load still goes ahead.
    if (auto problem = startPageProblem(start); !problem.empty())
        foundation::systemLog(fmt::format("container: start page {} {}", start.string(), problem));
    m_webView->loadRequest(foundation::URL::fileURLWithPath(start));
}

void WebViewController::viewWillAppear(bool animated) {
    classMethods().viewWillAppear(*this, animated);
}

bool WebViewController::shouldAutorotate() {
    return classMethods().shouldAutorotate(*this);
}

bool WebViewController::prefersStatusBarHidden() {
    return classMethods().prefersStatusBarHidden(*this);
}

int WebViewController::preferredStatusBarStyle() {
    return classMethods().preferredStatusBarStyle(*this);
}

namespace {
// Each name maps to 1 shifted by its orientation number; for example, Portrait (1) gives bit 2.
int orientationBit(const std::string& name) {
    if (name == "UIInterfaceOrientationPortrait")
        return 1 << 1;
    if (name == "UIInterfaceOrientationPortraitUpsideDown")
        return 1 << 2;
    if (name == "UIInterfaceOrientationLandscapeRight")
        return 1 << 3;
    if (name == "UIInterfaceOrientationLandscapeLeft")
        return 1 << 4;
    return 0;
}
} // namespace

int WebViewController::supportedInterfaceOrientations() {
    auto list = foundation::Bundle::main().objectForInfoDictionaryKey("UISupportedInterfaceOrientations");
    int mask = 0;
    if (list.is_array())
        for (auto& item : list)
            if (item.is_string())
                mask |= orientationBit(item.get<std::string>());
    // A missing, empty or unrecognised list falls back to portrait only.
    return mask ? mask : 1 << 1;
}

bool WebViewController::shouldAutorotateToInterfaceOrientation(int orientation) {
    // The range check keeps the shift bounded. For example, with [Portrait, LandscapeRight] the
    // mask is 2|8=10, and orientation 3 tests bit 8, so the answer is true.
    return orientation >= 1 && orientation <= 4 && (supportedInterfaceOrientations() & (1 << orientation));
}

void WebViewController::webViewDidStartLoad(WebView&) {
    // Iterates a copy, so a plug-in made during onReset cannot invalidate the loop.
    auto plugins = m_pluginOrder;
    for (auto& plugin : plugins)
        plugin->onReset();
}

void WebViewController::webViewDidFinishLoad(WebView& webView) {
    // Posted with the web view itself as sender.
    foundation::NotificationCenter::defaultCenter().post(
        {kPageDidLoadNotification, nullptr, webView.shared_from_this()});
}

} // namespace container
