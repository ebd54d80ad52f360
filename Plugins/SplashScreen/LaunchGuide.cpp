// The first-run guide: three full-screen pictures to swipe through, the last with a button that
// takes the guide away. It shows once per app version, when the splash goes at once.

#include "SplashScreenPlugin.h"

#include <container/WebViewController.h>
#include <ui/Button.h>
#include <ui/Image.h>
#include <ui/ImageView.h>
#include <ui/Layer.h>
#include <ui/Screen.h>
#include <ui/ScrollView.h>

#include <foundation/Bundle.h>
#include <foundation/DeviceLog.h>
#include <foundation/UserDefaults.h>

#include <array>
#include <optional>
#include <string>

namespace {

// One bundle image per page, in swipe order. The loop takes its page count from this array but the
// content width from kPageCount, so the two have to change together.
constexpr std::array<const char*, 3> kPageImageNames{"1.png", "2.png", "3.png"};
constexpr double kPageCount = 3;
constexpr int kImageRenderingModeAlwaysOriginal = 1;
constexpr const char* kLaunchGuideButtonTitle = "立即体验";
// The button's size in points. It is centred across the page, so with W 320 its x is (320 - 150) /
// 2 = 85.
constexpr double kButtonWidth = 150;
constexpr double kButtonHeight = 40;

// The flag's key: the app's short version string. Without one the flag would have no key, and the
// guide could neither be remembered nor told apart by version.
std::optional<std::string> shortVersionString() {
    // A missing key, a value that is not a string, and an empty string all give no version.
    auto version = foundation::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
    if (!version.is_string() || version.get_ref<const std::string&>().empty())
        return std::nullopt;
    return version.get<std::string>();
}

} // namespace

// The flag is a bool in the standard defaults, and its key is the version string itself. A new
// version string therefore starts unmarked and shows the guide once more.
void SplashScreenPlugin::showLaunchGuideOnce() {
    auto version = shortVersionString();
    if (!version) {
        foundation::systemLog("launch guide: the app has no short version string "
                              "(CFBundleShortVersionString), so the guide is not shown");
        return;
    }
    auto& defaults = foundation::UserDefaults::standard();
    if (defaults.boolForKey(*version))
        return;
    // The flag is written as soon as the guide is laid out, not when its button is pressed, so
    // closing the app mid-guide still counts as seen. The version is read again, and nothing is
    // written if that second read fails.
    launchScrollView();
    if (auto again = shortVersionString())
        defaults.setBool(*again, true);
    defaults.synchronize();
}

void SplashScreenPlugin::launchScrollView() {
    auto controller = viewController();
    if (!controller)
        return;
    auto screen = ui::Screen::main().bounds();
    double W = screen.width(), H = screen.height();

    // The white backdrop holds the whole guide, so removeScroll takes every page away at once by
    // removing only this view.
    _backView = ui::View::create(screen);
    _backView->setBackgroundColor(ui::Color::white());
    _backView->setUserInteractionEnabled(true);
    controller->view()->addSubview(_backView);

    _scroll = ui::ScrollView::create(screen);
    // Three screens side by side, with paging snapping to each one: for W 375 the content is 1125
    // wide.
    _scroll->setContentSize({kPageCount * W, H});
    _backView->addSubview(_scroll);
    _scroll->setShowsHorizontalScrollIndicator(false);
    _scroll->setPagingEnabled(true);
    controller->view()->bringSubviewToFront(_backView.get());

    for (std::size_t i = 0; i < kPageImageNames.size(); ++i) {
        // Page i starts i screens across: with W 320 the pages lie at x 0, 320 and 640.
        auto page = ui::ImageView::create({double(i) * W, 0, W, H});
        // Interaction is turned on so that touches reach the button placed on the last page.
        page->setUserInteractionEnabled(true);
        page->setContentMode(ui::ContentModeScaleAspectFill);
        auto image = ui::Image::named(kPageImageNames[i]);
        page->setImage(image ? image->imageWithRenderingMode(kImageRenderingModeAlwaysOriginal) : nullptr);
        _scroll->addSubview(page);
        // Index 2 is the last of the three pages, and only that page gets the button.
        if (i == 2)
            page->addSubview(makeLaunchGuideButton(W, H));
    }
}

std::shared_ptr<ui::Button> SplashScreenPlugin::makeLaunchGuideButton(double W, double H) {
    auto device = getCurrentDevice();
    // The button sits 100 points above the bottom on 480- and 568-point phones and 120 elsewhere:
    // H 568 gives y 468, and H 667 gives 547.
    double y = device.screen480 || device.screen568 ? H - 100 : H - 120;
    auto launchGuideButton = ui::Button::create();
    launchGuideButton->setFrame({(W - kButtonWidth) * 0.5, y, kButtonWidth, kButtonHeight});
    auto layer = launchGuideButton->layer();
    layer->setCornerRadius(5.0);
    layer->setBorderWidth(1.0);
    layer->setBorderColor(ui::Color::named("lightGray"));
    layer->setMasksToBounds(true);
    launchGuideButton->setTitle(kLaunchGuideButtonTitle, ui::ControlStateNormal);
    launchGuideButton->setTitleColor(ui::Color::black(), ui::ControlStateNormal);
    launchGuideButton->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(20.0));
    launchGuideButton->addTarget(std::static_pointer_cast<SplashScreenPlugin>(shared_from_this()),
                                 &SplashScreenPlugin::removeScroll, ui::ControlEventTouchUpInside);
    return launchGuideButton;
}

// Only detaches the backdrop; the plug-in still holds _backView and _scroll.
void SplashScreenPlugin::removeScroll() {
    if (_backView)
        _backView->removeFromSuperview();
}
