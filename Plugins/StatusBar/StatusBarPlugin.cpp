/*
 * Drives the page's status bar from page actions and settings. The constructor binds action names
 * to members. pluginInitialize must run once the plug-in is owned by a shared pointer: it reads
 * whether the bar's appearance goes through the view controller, observes the bar's hidden flag
 * and frame changes, applies the colour and style settings, and puts a hidden scroll view behind
 * the page to catch taps on the bar. Each style or visibility change either goes straight to the
 * application or is stored on the view controller and followed by an appearance refresh, depending
 * on that flag. Visibility changes and taps reach the page as kept results on the callback id that
 * _ready saves and onReset drops.
 */
#include "StatusBarPlugin.h"

#include "StatusBarExtension.h"

#include <container/CallRecord.h>
#include <container/ResultRecord.h>
#include <container/Settings.h>
#include <container/WebView.h>
#include <container/WebViewController.h>
#include <ui/Application.h>
#include <ui/Layer.h>
#include <ui/Screen.h>
#include <ui/View.h>

#include <foundation/Bundle.h>
#include <foundation/MainQueue.h>
#include <foundation/Strings.h>

#include <any>

using container::ResultRecord;

namespace {

constexpr const char* kStatusBarHidden = "statusBarHidden";
constexpr const char* kEmptySettingMessage = "状态栏设置不能为空";
// Wait after a status-bar frame change before the web view is resized: 100,000,000 ns, a tenth of
// a second.
constexpr foundation::MainQueue::Nanoseconds kRelayoutDelay = 100'000'000;
// Height of the gradient band that LZStatusBarStyle draws at the top of the controller's view, and
// also how far above the view the band is moved to hide it.
constexpr double kHeaderBandHeight = 20;

// The information key's boolean reading; none when the key is absent or holds nothing that reads
// as a boolean.
std::optional<bool> infoBoolean(const std::string& key) {
    return foundation::boolValue(foundation::Bundle::main().objectForInfoDictionaryKey(key));
}

// Reads a key-value change's new value as a boolean. Only a bool or an int is recognised, so an
// int 2 gives true, while any other held type, or an empty any, gives false.
bool booleanOf(const std::any& value) {
    if (auto* b = std::any_cast<bool>(&value))
        return *b;
    if (auto* i = std::any_cast<int>(&value))
        return *i != 0;
    return false;
}

} // namespace

// Each page action name is bound to the member of the same name.
StatusBarPlugin::StatusBarPlugin() {
    addAction("_ready", &StatusBarPlugin::_ready);
    addAction("styleDefault", &StatusBarPlugin::styleDefault);
    addAction("styleLightContent", &StatusBarPlugin::styleLightContent);
    addAction("styleBlackTranslucent", &StatusBarPlugin::styleBlackTranslucent);
    addAction("styleBlackOpaque", &StatusBarPlugin::styleBlackOpaque);
    addAction("overlaysWebView", &StatusBarPlugin::overlaysWebView);
    addAction("backgroundColorByName", &StatusBarPlugin::backgroundColorByName);
    addAction("backgroundColorByHexString", &StatusBarPlugin::backgroundColorByHexString);
    addAction("hide", &StatusBarPlugin::hide);
    addAction("show", &StatusBarPlugin::show);
    addAction("LZStatusBarStyle", &StatusBarPlugin::LZStatusBarStyle);
}

// Undoes both observations made in observeStatusBar, so that neither the hidden-flag observer nor
// the notification centre calls back into a destroyed plug-in.
StatusBarPlugin::~StatusBarPlugin() {
    ui::Application::shared().removeObserver(this, kStatusBarHidden);
    foundation::NotificationCenter::defaultCenter().removeObserver(
        this, ui::kApplicationDidChangeStatusBarFrameNotification);
    // The scroll view stays in the controller's view; a later tap on the bar must not ask for us.
    if (auto scrollView = m_statusTapScrollView.lock())
        scrollView->setDelegate({});
}

void StatusBarPlugin::pluginInitialize() {
    // Read first, because setStatusBarStyle below goes through setStyleForStatusBar, which
    // branches on this flag.
    _uiviewControllerBasedStatusBarAppearance = readViewControllerBasedStatusBarAppearance();
    observeStatusBar();

    // Overlaying is the starting layout; _ready may change it from the StatusBarOverlaysWebView
    // setting.
    _statusBarOverlaysWebView = true;
    initializeStatusBarBackgroundView();
    if (auto controller = viewController())
        controller->view()->setAutoresizesSubviews(true);

    // An empty setting has no character to skip before its digits: it names no colour at all.
    if (auto color = settingForKey("StatusBarBackgroundColor"); color && !color->empty())
        _backgroundColorByHexString(*color);
    // setStatusBarStyle matches names case-insensitively, and an unknown name changes nothing.
    if (auto style = settingForKey("StatusBarStyle"))
        setStatusBarStyle(*style);

    // The page's own scroll view gives up scrolling to the top, so that the hidden scroll view
    // made next is the one a tap on the bar reaches.
    if (auto page = webView())
        page->scrollView()->setScrollsToTop(false);
    makeStatusTapScrollView();
}

bool StatusBarPlugin::readViewControllerBasedStatusBarAppearance() const {
    // Below system version 7.0 the bar is always set through the application. From that version
    // on, the info key decides, and an absent or non-boolean key counts as true.
    if (!ui::Device::current().systemVersionAtLeast("7.0"))
        return false;
    return infoBoolean("UIViewControllerBasedStatusBarAppearance").value_or(true);
}

void StatusBarPlugin::observeStatusBar() {
    // shared_from_this needs the plug-in to be owned by a shared pointer already, so this cannot
    // run from the constructor.
    auto self = std::static_pointer_cast<StatusBarPlugin>(shared_from_this());
    ui::Application::shared().addObserver(self, kStatusBarHidden, foundation::KeyValueObservingOptionNew);
    // The notification block holds the plug-in weakly, so the notification centre's copy of the
    // block does not keep the plug-in alive.
    std::weak_ptr<StatusBarPlugin> weak = self;
    foundation::NotificationCenter::defaultCenter().addObserver(
        self, ui::kApplicationDidChangeStatusBarFrameNotification,
        [weak](const foundation::Notification& notification) {
            if (auto plugin = weak.lock())
                plugin->statusBarDidChangeFrame(notification);
        });
}

// A tap on the status bar asks the one scroll view on screen that scrolls to the top; this one,
// behind everything and never scrolled, is it, and turns the question into the page's tap event.
void StatusBarPlugin::makeStatusTapScrollView() {
    auto controller = viewController();
    if (!controller)
        return;
    ui::Rect screen = ui::Screen::main().bounds();
    auto statusTapScrollView = ui::ScrollView::create(screen);
    statusTapScrollView->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(
        std::static_pointer_cast<StatusBarPlugin>(shared_from_this())));
    statusTapScrollView->setScrollsToTop(true);
    controller->view()->addSubview(statusTapScrollView);
    controller->view()->sendSubviewToBack(statusTapScrollView.get());
    // The content is twice the screen's height and is shown from its lower half, so the view is
    // never at its top. Because scrollViewShouldScrollToTop answers false, the view never moves
    // there, and every later tap asks again.
    statusTapScrollView->setContentSize({screen.width(), screen.height() * 2});
    statusTapScrollView->setContentOffset({0, screen.height()});
    m_statusTapScrollView = statusTapScrollView;
}

void StatusBarPlugin::onReset() {
    // A new page load drops the saved callback, so events stop until the page calls _ready again.
    _eventsCallbackId.reset();
}

void StatusBarPlugin::observeValueForKeyPath(const std::string& keyPath, foundation::Object&,
                                             const foundation::KeyValueChange& change, void*) {
    if (keyPath == kStatusBarHidden)
        updateIsVisible(!booleanOf(change.newValue));
}

bool StatusBarPlugin::scrollViewShouldScrollToTop(ui::ScrollView&) {
    fireTappedEvent();
    return false;
}

void StatusBarPlugin::statusBarDidChangeFrame(const foundation::Notification&) {
    std::weak_ptr<StatusBarPlugin> weak = std::static_pointer_cast<StatusBarPlugin>(shared_from_this());
    // The resize runs a tenth of a second after the frame change, through a weak pointer, so a
    // plug-in destroyed in between is skipped.
    foundation::MainQueue::shared().after(kRelayoutDelay, [weak] {
        if (auto plugin = weak.lock())
            plugin->resizeWebView();
    });
}

void StatusBarPlugin::_ready(const container::CallRecordPtr& command) {
    // A null command clears the callback; otherwise the command's id is kept for every later
    // event.
    _eventsCallbackId = command ? command->callbackId() : std::nullopt;
    // The page learns the current visibility at once, through the callback just saved.
    updateIsVisible(!ui::Application::shared().isStatusBarHidden());
    auto overlays = settings().boolean("StatusBarOverlaysWebView");
    // With no StatusBarOverlaysWebView setting, the overlaying set in pluginInitialize stays.
    if (!overlays)
        return;
    setStatusBarOverlaysWebView(*overlays);
    if (statusBarOverlaysWebView())
        resizeWebView();
}

std::optional<std::string> StatusBarPlugin::settingForKey(const std::string& key) const {
    return settings().text(key);
}

void StatusBarPlugin::styleDefault(const container::CallRecordPtr&) {
    // The style value is 0 here and 1 for each of the other three style actions, so light content,
    // black translucent and black opaque all give the same bar.
    setStyleForStatusBar(0);
}

void StatusBarPlugin::styleLightContent(const container::CallRecordPtr&) {
    setStyleForStatusBar(1);
}

void StatusBarPlugin::styleBlackTranslucent(const container::CallRecordPtr&) {
    setStyleForStatusBar(1);
}

// Light content rather than the platform's black-opaque style, which the page never gets.
void StatusBarPlugin::styleBlackOpaque(const container::CallRecordPtr&) {
    setStyleForStatusBar(1);
}

void StatusBarPlugin::setStatusBarStyle(const std::string& statusBarStyle) {
    // The name is lower-cased first, so "LightContent" and "lightcontent" both match. A null
    // command is passed because no page call waits for an answer.
    auto name = foundation::toLower(statusBarStyle);
    if (name == "default")
        styleDefault(nullptr);
    else if (name == "lightcontent")
        styleLightContent(nullptr);
    else if (name == "blacktranslucent")
        styleBlackTranslucent(nullptr);
    else if (name == "blackopaque")
        styleBlackOpaque(nullptr);
}

void StatusBarPlugin::setStyleForStatusBar(int style) {
    // Without controller-based appearance, the application's style is set directly without
    // animation, and no refresh is needed.
    if (!_uiviewControllerBasedStatusBarAppearance) {
        ui::Application::shared().setStatusBarStyle(style, false);
        return;
    }
    // Otherwise the style is stored on the view controller, and the refresh below makes the system
    // read it again.
    if (auto controller = viewController())
        setSb_statusBarStyle(*controller, std::int32_t(style));
    refreshStatusBarAppearance();
}

void StatusBarPlugin::refreshStatusBarAppearance() {
    auto controller = viewController();
    // The update is asked for only when the controller answers to that selector.
    if (controller && controller->respondsToSelector("setNeedsStatusBarAppearanceUpdate"))
        controller->setNeedsStatusBarAppearanceUpdate();
}

void StatusBarPlugin::hideStatusBar() {
    setStatusBarHidden(true);
}

void StatusBarPlugin::showStatusBar() {
    setStatusBarHidden(false);
}

void StatusBarPlugin::setStatusBarHidden(bool hidden) {
    // Same split as in setStyleForStatusBar: either the application is set directly, or the
    // controller's stored flag is set and followed by a refresh.
    if (!_uiviewControllerBasedStatusBarAppearance) {
        ui::Application::shared().setStatusBarHidden(hidden, false);
        return;
    }
    if (auto controller = viewController())
        setSb_hideStatusBar(*controller, hidden);
    refreshStatusBarAppearance();
}

void StatusBarPlugin::sendEvent(std::shared_ptr<ResultRecord> result) {
    // Before _ready, or after a reset, there is no callback, and the event is dropped.
    if (!_eventsCallbackId)
        return;
    // Kept so that the page's callback stays open for the next event.
    result->setKeepCallback(true);
    sendResult(result, _eventsCallbackId);
}

void StatusBarPlugin::updateIsVisible(bool visible) {
    sendEvent(ResultRecord::withStatusBool(ResultRecord::OK, visible));
}

void StatusBarPlugin::fireTappedEvent() {
    sendEvent(ResultRecord::withStatusDictionary(ResultRecord::OK, {{"type", "tap"}}));
}

void StatusBarPlugin::LZStatusBarStyle(const container::CallRecordPtr& command) {
    // A missing command or missing first argument gives none. None passes the empty check below
    // and ends in the light-content branch.
    auto setting = command ? command->stringAtIndex(0) : std::nullopt;
    // Only a present but empty text is refused, with the empty-setting error message.
    if (setting && setting->empty()) {
        sendResult(ResultRecord::withStatus(ResultRecord::Error, kEmptySettingMessage), command);
        return;
    }
    double width = ui::Screen::main().bounds().width();
    // "1" gives light content with the dark band shown across the top. For example, a screen width
    // of 375 gives the frame 0, 0, 375, 20.
    if (setting == "1") {
        styleLightContent(command);
        if (!_headerLayer) {
            // The layer is made once, dark at the top and fading to clear, and later calls reuse
            // it.
            _headerLayer = ui::GradientLayer::create();
            _headerLayer->setColors({{0, 0, 0, 0.7}, {0, 0, 0, 0.0}});
            _headerLayer->setLocations({0.0, 1.0});
        }
        _headerLayer->setFrame({0, 0, width, kHeaderBandHeight});
        if (auto controller = viewController())
            controller->view()->layer()->addSublayer(_headerLayer);
    } else {
        // Any other setting slides an existing band to just above the view, at y -20, rather than
        // removing it.
        if (_headerLayer)
            _headerLayer->setFrame({0, -kHeaderBandHeight, width, kHeaderBandHeight});
        // "0" gives the default style; any other text, or none, gives light content.
        if (setting == "0")
            styleDefault(command);
        else
            styleLightContent(command);
    }
    refreshStatusBarAppearance();
    // Every call that passes the empty check is answered with success.
    sendResult(ResultRecord::withStatus(ResultRecord::OK), command);
}
