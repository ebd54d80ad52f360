#pragma once

#include "SplashDevice.h"

#include <container/CallRecord.h>
#include <container/Plugin.h>

#include <memory>
#include <string>

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class ScrollView;
class View;
class ViewController;
} // namespace ui

// The splash screen: the launch image and a spinner over the web view controller's view from the
// plug-in's creation until a page has loaded (or the page says `hide`), and, when it goes at once,
// the first-run guide once per app version.
//
// While the splash shows, the controller's view takes no touches and, except on a pad or a
// 736-point phone, the controller does not autorotate. The container settings choose how it goes:
// "SplashScreenDelay" milliseconds after the hide request the fade of "FadeSplashScreenDuration"
// ends (with "FadeSplashScreen" off, no fade); both 0 removes it at once. Neither `show` nor `hide`
// ever answers the page.
class SplashScreenPlugin : public container::Plugin {
public:
    SplashScreenPlugin();
    ~SplashScreenPlugin() override;
    std::string className() const override { return "SplashScreenPlugin"; }

    void pluginInitialize() override;
    // The controller's view changed its frame or bounds: the image follows.
    void observeValueForKeyPath(const std::string& keyPath, foundation::Object& object,
                                const foundation::KeyValueChange& change, void* context) override;

    void show(const container::CallRecordPtr& command);
    void hide(const container::CallRecordPtr& command);

    void pageDidLoad();
    void setVisible(bool visible);
    void createViews();
    void hideViews();
    void destroyViews();

    // Which launch image, and how it lies over the controller's view.
    SplashDevice getCurrentDevice() const;
    int getCurrentOrientation() const;
    std::string getImageName(int currentOrientation, ui::ViewController& delegate,
                             const SplashDevice& device) const;
    void updateImage();
    void updateBounds();

    // The first-run guide.
    void launchScrollView();
    void removeScroll();
    const std::shared_ptr<ui::ScrollView>& scroll() const { return _scroll; }
    void setScroll(std::shared_ptr<ui::ScrollView> scroll) { _scroll = std::move(scroll); }
    const std::shared_ptr<ui::View>& backView() const { return _backView; }
    void setBackView(std::shared_ptr<ui::View> backView) { _backView = std::move(backView); }

private:
    void showLaunchGuideOnce();
    std::shared_ptr<ui::Button> makeLaunchGuideButton(double W, double H);
    void startObserving(const std::shared_ptr<ui::View>& view);
    void stopObserving();

    std::shared_ptr<ui::ActivityIndicatorView> _activityView;
    std::shared_ptr<ui::ImageView> _imageView;
    std::string _curImageName;
    bool _visible{false};
    std::shared_ptr<ui::ScrollView> _scroll;
    std::shared_ptr<ui::View> _backView;
    // The view whose frame and bounds are observed, while they are: so that the observation is
    // removed exactly once, also when the plug-in goes first.
    std::weak_ptr<ui::View> _observedView;
    // The fades started so far; a fade knows its own number, and so whether a later one took over.
    unsigned long long _fadesStarted{0};
};
