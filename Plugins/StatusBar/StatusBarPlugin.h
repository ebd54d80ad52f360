#pragma once

#include <container/CallRecord.h>
#include <container/Plugin.h>
#include <ui/Color.h>
#include <ui/Geometry.h>
#include <ui/ScrollView.h>

#include <foundation/NotificationCenter.h>

#include <memory>
#include <optional>
#include <string>

namespace ui {
class GradientLayer;
class View;
} // namespace ui

// The page's status bar: its style and visibility, whether it lies over the web view or the web
// view is laid out below it (with a coloured view filling the bar's band), a dark header band
// behind it, and events to the page when the user taps the bar or the bar shows or hides.
//
// Of the page actions only `_ready` and `LZStatusBarStyle` answer. `_ready` keeps its callback:
// every later tap and visibility event goes to the latest `_ready` call until the next page load.
class StatusBarPlugin final : public container::Plugin, public ui::ScrollViewDelegate {
public:
    StatusBarPlugin();
    ~StatusBarPlugin() override;
    std::string className() const override { return "StatusBarPlugin"; }

    void observeValueForKeyPath(const std::string& keyPath, foundation::Object& object,
                                const foundation::KeyValueChange& change, void* context) override;
    void pluginInitialize() override;
    void onReset() override;
    bool scrollViewShouldScrollToTop(ui::ScrollView& scrollView) override;

    // Page actions.
    void _ready(const container::CallRecordPtr& command);
    void styleDefault(const container::CallRecordPtr& command);
    void styleLightContent(const container::CallRecordPtr& command);
    void styleBlackTranslucent(const container::CallRecordPtr& command);
    void styleBlackOpaque(const container::CallRecordPtr& command);
    void overlaysWebView(const container::CallRecordPtr& command);
    void backgroundColorByName(const container::CallRecordPtr& command);
    void backgroundColorByHexString(const container::CallRecordPtr& command);
    void hide(const container::CallRecordPtr& command);
    void show(const container::CallRecordPtr& command);
    void LZStatusBarStyle(const container::CallRecordPtr& command);

    // Settings, style and events.
    std::optional<std::string> settingForKey(const std::string& key) const;
    void setStatusBarStyle(const std::string& statusBarStyle);
    void setStyleForStatusBar(int style);
    void refreshStatusBarAppearance();
    void hideStatusBar();
    void showStatusBar();
    void updateIsVisible(bool visible);
    void fireTappedEvent();
    void statusBarDidChangeFrame(const foundation::Notification& notification);

    // Layout.
    ui::Rect invertFrameIfNeeded(ui::Rect rect) const;
    void initializeStatusBarBackgroundView();
    bool statusBarOverlaysWebView() const { return _statusBarOverlaysWebView; }
    void setStatusBarOverlaysWebView(bool statusBarOverlaysWebView);
    void resizeWebView();
    void _backgroundColorByHexString(const std::string& hexString);

    // What the plug-in holds, for those who inspect it.
    const std::shared_ptr<ui::View>& statusBarBackgroundView() const { return _statusBarBackgroundView; }
    bool uiviewControllerBasedStatusBarAppearance() const {
        return _uiviewControllerBasedStatusBarAppearance;
    }
    const std::optional<ui::Color>& statusBarBackgroundColor() const { return _statusBarBackgroundColor; }
    const std::optional<std::string>& eventsCallbackId() const { return _eventsCallbackId; }
    const std::shared_ptr<ui::GradientLayer>& headerLayer() const { return _headerLayer; }

private:
    bool readViewControllerBasedStatusBarAppearance() const;
    void observeStatusBar();
    void makeStatusTapScrollView();
    void setStatusBarHidden(bool hidden);
    void sendEvent(std::shared_ptr<container::ResultRecord> result);
    void attachStatusBarBackgroundView();

    bool _statusBarOverlaysWebView{false};
    std::shared_ptr<ui::View> _statusBarBackgroundView;
    bool _uiviewControllerBasedStatusBarAppearance{false};
    std::optional<ui::Color> _statusBarBackgroundColor;
    std::optional<std::string> _eventsCallbackId;
    std::shared_ptr<ui::GradientLayer> _headerLayer;
    // Only to let it go at tear-down: the controller's view owns it.
    std::weak_ptr<ui::ScrollView> m_statusTapScrollView;
};
