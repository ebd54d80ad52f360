#include "SplashScreenPlugin.h"

#include "SplashScreenExtension.h"

#include <container/Notifications.h>
#include <container/Settings.h>
#include <container/WebViewController.h>
#include <ui/ActivityIndicatorView.h>
#include <ui/Animation.h>
#include <ui/ImageView.h>

#include <foundation/MainQueue.h>
#include <foundation/NotificationCenter.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

constexpr float kDefaultFadeMilliseconds = 3000;
constexpr float kDefaultDelayMilliseconds = 3000;
// A fade length under this many is taken as seconds.
constexpr float kFadeSecondsBelow = 30;
constexpr unsigned kFlexibleMargins =
    ui::FlexibleLeftMargin | ui::FlexibleRightMargin | ui::FlexibleTopMargin | ui::FlexibleBottomMargin;

// Settings are read in single precision. A number past the largest one reads as an infinity, so
// that no conversion goes out of range.
float settingNumber(const container::Plugin& plugin, const char* name, float absent) {
    double value = plugin.settings().number(name).value_or(absent);
    constexpr float infinity = std::numeric_limits<float>::infinity();
    if (std::fabs(value) > FLT_MAX)
        return value > 0 ? infinity : -infinity;
    return float(value);
}

int spinnerStyle(const std::optional<std::string>& text) {
    if (text == "whiteLarge")
        return ui::ActivityIndicatorViewStyleWhiteLarge;
    if (text == "white")
        return ui::ActivityIndicatorViewStyleWhite;
    return ui::ActivityIndicatorViewStyleGray;
}

} // namespace

SplashScreenPlugin::SplashScreenPlugin() {
    addAction("show", &SplashScreenPlugin::show);
    addAction("hide", &SplashScreenPlugin::hide);
}

SplashScreenPlugin::~SplashScreenPlugin() {
    stopObserving();
}

void SplashScreenPlugin::pluginInitialize() {
    std::weak_ptr<SplashScreenPlugin> weak = std::static_pointer_cast<SplashScreenPlugin>(shared_from_this());
    foundation::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), container::kPageDidLoadNotification, [weak](const foundation::Notification&) {
            if (auto self = weak.lock())
                self->pageDidLoad();
        });
    setVisible(true);
}

void SplashScreenPlugin::observeValueForKeyPath(const std::string&, foundation::Object&,
                                                const foundation::KeyValueChange&, void*) {
    updateImage();
}

void SplashScreenPlugin::show(const container::CallRecordPtr&) {
    setVisible(true);
}

void SplashScreenPlugin::hide(const container::CallRecordPtr&) {
    setVisible(false);
}

void SplashScreenPlugin::pageDidLoad() {
    if (settings().boolean("AutoHideSplashScreen").value_or(true))
        setVisible(false);
}

void SplashScreenPlugin::setVisible(bool visible) {
    if (visible == _visible)
        return;
    _visible = visible;

    bool fade = settings().boolean("FadeSplashScreen").value_or(true);
    float fadeDuration = settingNumber(*this, "FadeSplashScreenDuration", kDefaultFadeMilliseconds);
    float delay = settingNumber(*this, "SplashScreenDelay", kDefaultDelayMilliseconds);
    if (fade && fadeDuration < kFadeSecondsBelow)
        fadeDuration *= 1000;
    if (!fade)
        fadeDuration = 0;

    if (visible) {
        if (!_imageView)
            createViews();
        return;
    }
    if (delay == 0 && fadeDuration == 0) {
        destroyViews();
        showLaunchGuideOnce();
        return;
    }

    // The fade ends `delay` after the request; the wait before it is counted in whole seconds.
    float wait = std::trunc((delay - fadeDuration) / 1000);
    if (!(wait > 0))
        wait = 0;
    auto self = std::static_pointer_cast<SplashScreenPlugin>(shared_from_this());
    foundation::MainQueue::shared().afterSeconds(wait, [self, fadeDuration] {
        auto controller = self->viewController();
        if (!controller)
            return;
        std::weak_ptr<SplashScreenPlugin> weak = self;
        auto fade = ++self->_fadesStarted;
        ui::View::transitionWithView(
            controller->view(), fadeDuration / 1000, ui::AnimationOptionNone,
            [weak] {
                if (auto plugin = weak.lock())
                    plugin->hideViews();
            },
            // A fade cut short (the view left the window under a full-screen screen, or something
            // else animated it) must still take the splash away: left in place it would be
            // invisible yet keep every touch from the page and the interface from turning. Only
            // when this splash's own later fade took over is the removal left to that fade, which
            // holds the views now; removing them here would cut it short as well.
            [weak, fade](bool finished) {
                auto plugin = weak.lock();
                if (plugin && (finished || plugin->_fadesStarted == fade))
                    plugin->destroyViews();
            });
    });
}

void SplashScreenPlugin::createViews() {
    auto controller = viewController();
    if (!controller)
        return;
    auto device = getCurrentDevice();
    setEnabledAutorotation(
        *controller, device.pad || device.screen736 ? shouldAutorotateDefaultValue(*controller) : false);

    int style = spinnerStyle(settings().text("TopActivityIndicator"));
    auto parentView = controller->view();
    parentView->setUserInteractionEnabled(false);

    _activityView = ui::ActivityIndicatorView::create(style);
    _activityView->setCenter({parentView->bounds().width() / 2, parentView->bounds().height() / 2});
    _activityView->setAutoresizingMask(kFlexibleMargins);
    _activityView->startAnimating();

    _imageView = ui::ImageView::create();
    parentView->addSubview(_imageView);

    if (settings().boolean("ShowSplashScreenSpinner").value_or(true))
        parentView->addSubview(_activityView);

    startObserving(parentView);
    updateImage();
}

void SplashScreenPlugin::hideViews() {
    if (_imageView)
        _imageView->setAlpha(0);
    if (_activityView)
        _activityView->setAlpha(0);
}

void SplashScreenPlugin::destroyViews() {
    auto controller = viewController();
    if (controller)
        setEnabledAutorotation(*controller, shouldAutorotateDefaultValue(*controller));
    if (_imageView)
        _imageView->removeFromSuperview();
    if (_activityView)
        _activityView->removeFromSuperview();
    _imageView.reset();
    _activityView.reset();
    _curImageName.clear();
    if (controller)
        controller->view()->setUserInteractionEnabled(true);
    stopObserving();
}

void SplashScreenPlugin::startObserving(const std::shared_ptr<ui::View>& view) {
    stopObserving();
    view->addObserver(shared_from_this(), "frame");
    view->addObserver(shared_from_this(), "bounds");
    _observedView = view;
}

// After a `show` during a fade, the fade's end removes the views and the observation, and a later
// hide comes here again with nothing left to remove.
void SplashScreenPlugin::stopObserving() {
    auto view = _observedView.lock();
    _observedView.reset();
    if (!view)
        return;
    view->removeObserver(this, "frame");
    view->removeObserver(this, "bounds");
}
