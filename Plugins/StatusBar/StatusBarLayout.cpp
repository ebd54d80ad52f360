// Where the web view lies under the status bar, and the background view that fills the bar's band
// when the web view begins below it.

#include "StatusBarPlugin.h"

#include <container/CallRecord.h>
#include <container/WebView.h>
#include <container/WebViewController.h>
#include <ui/Application.h>
#include <ui/Screen.h>
#include <ui/View.h>

#include <foundation/Scanner.h>
#include <foundation/Strings.h>

#include <cstdint>

namespace {

// Used when backgroundColorByName gets no string argument.
constexpr const char* kDefaultColorName = "black";
// Used when backgroundColorByHexString gets no string argument.
constexpr const char* kDefaultHexColor = "#000000";
constexpr std::size_t kHexColorLength = 7; // "#" and six digits

bool systemVersionAtLeast7() {
    return ui::Device::current().systemVersionAtLeast("7.0");
}

int interfaceOrientation() {
    return ui::Application::shared().statusBarOrientation();
}

const nlohmann::json& firstArgument(const container::CallRecordPtr& command) {
    // A null value that stands in when there is no command, so overlaysWebView then takes its
    // default of true.
    static const nlohmann::json none;
    return command ? command->argumentAtIndex(0) : none;
}

} // namespace

// Below 8.0 the platform reports landscape rectangles in portrait coordinates; the layout wants
// them in the interface's.
ui::Rect StatusBarPlugin::invertFrameIfNeeded(ui::Rect rect) const {
    // A rect is swapped only in landscape and only when it is taller than wide, and its origin
    // becomes 0: 320×568 becomes 0,0,568,320.
    int orientation = interfaceOrientation();
    if ((orientation == 3 || orientation == 4) && rect.width() < rect.height())
        return {0, 0, rect.height(), rect.width()};
    return rect;
}

void StatusBarPlugin::initializeStatusBarBackgroundView() {
    ui::Rect frame = ui::Application::shared().statusBarFrame();
    // Upside down below 8.0 the bar lies along the portrait screen's bottom edge, which is the
    // interface's top.
    if (interfaceOrientation() == 2 && frame.y() + frame.height() == ui::Screen::main().bounds().height())
        frame.origin.y = 0;
    frame = invertFrameIfNeeded(frame);
    // A new view replaces the held one; the caller has already removed the old one from its
    // superview when overlaying was turned on.
    _statusBarBackgroundView = ui::View::create(frame);
    _statusBarBackgroundView->setBackgroundColor(_statusBarBackgroundColor);
    // A flexible width and bottom margin keep the band along the top edge, at the full width, as
    // the parent resizes.
    _statusBarBackgroundView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleBottomMargin);
    _statusBarBackgroundView->setAutoresizesSubviews(true);
}

void StatusBarPlugin::attachStatusBarBackgroundView() {
    auto page = webView();
    // The band is added as a sibling of the web view. Without a web view or a superview nothing is
    // added.
    auto parent = page ? page->superview() : nullptr;
    if (parent && _statusBarBackgroundView)
        parent->addSubview(_statusBarBackgroundView);
}

void StatusBarPlugin::setStatusBarOverlaysWebView(bool statusBarOverlaysWebView) {
    // Before 7.0, or when the value is unchanged, nothing happens.
    if (!systemVersionAtLeast7() || statusBarOverlaysWebView == _statusBarOverlaysWebView)
        return;
    _statusBarOverlaysWebView = statusBarOverlaysWebView;
    // The web view is resized before the band is removed or rebuilt.
    resizeWebView();
    if (statusBarOverlaysWebView) {
        if (_statusBarBackgroundView)
            _statusBarBackgroundView->removeFromSuperview();
    } else {
        initializeStatusBarBackgroundView();
        attachStatusBarBackgroundView();
    }
}

void StatusBarPlugin::resizeWebView() {
    auto controller = viewController();
    auto page = webView();
    if (!controller || !page)
        return;
    auto& screen = ui::Screen::main();
    if (!systemVersionAtLeast7()) {
        // Before 7.0 only the controller's view is set, to the application frame.
        controller->view()->setFrame(screen.applicationFrame());
        return;
    }
    ui::Rect bounds = invertFrameIfNeeded(screen.bounds());
    int orientation = interfaceOrientation();
    // In landscape the platform turns the controller's view itself.
    if (orientation == 1 || orientation == 2)
        controller->view()->setFrame(bounds);
    // The web view first gets the full bounds; without overlay it is then lowered by the bar's
    // height, so 320×568 with a 20-point bar gives y 20 and height 548.
    page->setFrame(bounds);
    if (_statusBarOverlaysWebView)
        return;
    // The bar's frame is swapped first, so a landscape bar reported as 20×568 reads as 568×20,
    // height 20.
    double statusBarHeight = invertFrameIfNeeded(ui::Application::shared().statusBarFrame()).height();
    ui::Rect frame = page->frame();
    page->setFrame({frame.x(), statusBarHeight, frame.width(), frame.height() - statusBarHeight});
}

void StatusBarPlugin::_backgroundColorByHexString(const std::string& hexString) {
    std::uint32_t rgb = 0;
    // The leading "#" is skipped by UTF-16 index, and the digits are split into bytes: "#FF8000"
    // gives red 1.0, green 128/255 ≈ 0.502 and blue 0.
    foundation::Scanner(foundation::substringFromUtf16Index(hexString, 1)).scanHexInt(rgb);
    _statusBarBackgroundColor =
        ui::Color{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1.0};
    if (_statusBarBackgroundView)
        _statusBarBackgroundView->setBackgroundColor(_statusBarBackgroundColor);
}

void StatusBarPlugin::overlaysWebView(const container::CallRecordPtr& command) {
    auto& value = firstArgument(command);
    // A boolean is used as it is and a number counts as true when nonzero; anything else, a
    // missing argument included, means overlay.
    bool overlays = value.is_boolean()  ? value.get<bool>()
                    : value.is_number() ? value.get<double>() != 0
                                        : true;
    setStatusBarOverlaysWebView(overlays);
}

// Recolours the view only: a view made later takes the stored hex colour, not this one.
void StatusBarPlugin::backgroundColorByName(const container::CallRecordPtr& command) {
    auto name = command ? command->stringAtIndex(0) : std::nullopt;
    // An unknown name gives no colour, and the band keeps its colour.
    auto color = ui::Color::named(name.value_or(kDefaultColorName));
    if (color && _statusBarBackgroundView)
        _statusBarBackgroundView->setBackgroundColor(*color);
}

void StatusBarPlugin::backgroundColorByHexString(const container::CallRecordPtr& command) {
    auto text = command ? command->stringAtIndex(0) : std::nullopt;
    auto hexString = text.value_or(kDefaultHexColor);
    // The string must start with "#" and be at least 7 UTF-16 units long, so "#FFF" is ignored.
    if (hexString.starts_with('#') && foundation::utf16Length(hexString) >= kHexColorLength)
        _backgroundColorByHexString(hexString);
}

void StatusBarPlugin::hide(const container::CallRecordPtr&) {
    // Already hidden: no resize, and the band is left as it is.
    if (ui::Application::shared().isStatusBarHidden())
        return;
    hideStatusBar();
    // From 7.0 the band is taken out of the view tree as well as hidden.
    if (systemVersionAtLeast7() && _statusBarBackgroundView)
        _statusBarBackgroundView->removeFromSuperview();
    resizeWebView();
    if (_statusBarBackgroundView)
        _statusBarBackgroundView->setHidden(true);
}

void StatusBarPlugin::show(const container::CallRecordPtr&) {
    if (!ui::Application::shared().isStatusBarHidden())
        return;
    showStatusBar();
    resizeWebView();
    // The band comes back only from 7.0 and without overlay. It is resized to the bar's current
    // size, keeping its origin, then re-attached.
    if (systemVersionAtLeast7() && !_statusBarOverlaysWebView && _statusBarBackgroundView) {
        ui::Rect bar = invertFrameIfNeeded(ui::Application::shared().statusBarFrame());
        ui::Rect frame = _statusBarBackgroundView->frame();
        _statusBarBackgroundView->setFrame({frame.origin, bar.size});
        attachStatusBarBackgroundView();
    }
    if (_statusBarBackgroundView)
        _statusBarBackgroundView->setHidden(false);
}
