// Which launch image the splash shows, and how it lies over the web view controller's view.

#include "SplashScreenPlugin.h"

#include <container/WebViewController.h>
#include <ui/Application.h>
#include <ui/Image.h>
#include <ui/ImageView.h>
#include <ui/Screen.h>

#include <foundation/Bundle.h>
#include <foundation/DeviceLog.h>
#include <foundation/Strings.h>

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

// A quarter turn in radians (pi / 2), used to turn a portrait image on a landscape phone.
constexpr double kQuarterTurn = 1.5707963267948966;

// Orientation codes 3 and 4 count as landscape here and 1 and 2 as portrait; any other code, such
// as 0, is neither.
bool isLandscape(int orientation) {
    return orientation == 3 || orientation == 4;
}

bool isPortrait(int orientation) {
    return orientation == 1 || orientation == 2;
}

// The longer side in whole points, as a signed 32-bit number (dropping the fraction).
int wholePoints(double length) {
    // The negated test also rejects NaN. NaN or a length outside the int range gives 0, which
    // matches no screen flag; 667.5 gives 667.
    if (!(length > INT_MIN - 1.0 && length < INT_MAX + 1.0))
        return 0;
    return int(length);
}

std::string launchImageBaseName() {
    auto file = foundation::Bundle::main().objectForInfoDictionaryKey("UILaunchImageFile");
    // Without a string under this key the base is "Default"; otherwise the extension is dropped,
    // so "Splash.png" becomes "Splash".
    if (!file.is_string())
        return "Default";
    return foundation::stringByDeletingPathExtension(file.get<std::string>());
}

bool systemVersionIsAtLeast7() {
    // Numeric comparison, so "10.0" counts as at least "7.0". Any version not ordered before
    // "7.0", equal included, passes.
    return foundation::compare(ui::Device::current().systemVersion(), "7.0", foundation::kNumericSearch) !=
           -1;
}

} // namespace

SplashDevice SplashScreenPlugin::getCurrentDevice() const {
    auto bounds = ui::Screen::main().bounds();
    // The longer side is used, so the orientation does not matter: 320×568 and 568×320 both give
    // 568.
    int longerSide = wholePoints(std::max(bounds.width(), bounds.height()));
    SplashDevice device;
    if (auto idiom = ui::Device::current().userInterfaceIdiom()) {
        device.pad = *idiom == ui::Device::Pad;
        device.phone = *idiom == ui::Device::Phone;
    } else {
        device.phone = true;
    }
    device.screen480 = device.phone && longerSide == 480;
    device.screen568 = device.phone && longerSide == 568;
    device.screen667 = device.phone && longerSide == 667;
    device.screen736 = device.phone && longerSide == 736;
    device.retina = ui::Screen::main().scale() == 2.0;
    return device;
}

int SplashScreenPlugin::getCurrentOrientation() const {
    // The device orientation wins when it is one of codes 1 to 4; any other code, such as 0, falls
    // back to the status bar's.
    int statusBarOrientation = ui::Application::shared().statusBarOrientation();
    int deviceOrientation = ui::Device::current().orientation();
    if (deviceOrientation >= 1 && deviceOrientation <= 4)
        return deviceOrientation;
    return statusBarOrientation;
}

std::string SplashScreenPlugin::getImageName(int currentOrientation, ui::ViewController& delegate,
                                             const SplashDevice& device) const {
    std::string name = launchImageBaseName();
    // Bits 1 to 4 of the mask match orientation codes 1 to 4. A mask of only bits 3 and 4 supports
    // landscape alone, which locks the choice to landscape.
    int mask = delegate.supportedInterfaceOrientations();
    bool landscapeSupported = mask & (1 << 3 | 1 << 4);
    bool portraitSupported = mask & (1 << 1 | 1 << 2);
    bool locked = !(landscapeSupported && portraitSupported);
    bool landscape = locked ? landscapeSupported : isLandscape(currentOrientation);

    // Only the "LaunchImage" base gets a version part. A portrait 736 phone gives
    // "LaunchImage-800-Portrait-736h", a 667 phone "LaunchImage-800-667h", and a landscape pad
    // "LaunchImage-700-Landscape".
    if (name == "LaunchImage") {
        if (device.screen480 || device.screen568 || device.pad) {
            name += "-700";
        } else if (device.screen667) {
            name += "-800";
        } else if (device.screen736) {
            name += "-800";
            if (isPortrait(currentOrientation))
                name += "-Portrait";
        }
    }

    // The size part applies to any base: "Default" on a 568 phone gives "Default-568h", and a 480
    // phone gets no size part.
    if (device.screen568) {
        name += "-568h";
    } else if (device.screen667) {
        name += "-667h";
    } else if (device.screen736) {
        if (landscape)
            name += "-Landscape";
        name += "-736h";
    } else if (device.pad) {
        name += landscape ? "-Landscape" : "-Portrait";
    }
    return name;
}

void SplashScreenPlugin::updateImage() {
    auto controller = viewController();
    if (!controller || !_imageView)
        return;
    auto name = getImageName(getCurrentOrientation(), *controller, getCurrentDevice());
    // The image is reloaded only when the name changes; an empty current name forces the first
    // load.
    if (_curImageName.empty() || name != _curImageName) {
        _imageView->setImage(ui::Image::named(name));
        _curImageName = name;
    }
    if (_imageView->image())
        updateBounds();
    else
        foundation::systemLog(fmt::format("WARNING: The splashscreen image named {} was not found", name));
}

void SplashScreenPlugin::updateBounds() {
    auto controller = viewController();
    if (!controller || !_imageView || !_imageView->image())
        return;
    auto view = controller->view();
    auto imageSize = _imageView->image()->size();
    double x = 0, y = 0, w = imageSize.width, h = imageSize.height;
    // The screen's bounds are taken into the view's own coordinates, so they can be compared with
    // the image size.
    auto screen = view->convertRectFromView(ui::Screen::main().bounds(), nullptr);
    double sw = screen.width(), sh = screen.height();
    int io = controller->interfaceOrientation();

    ui::AffineTransform transform;
    auto device = getCurrentDevice();
    // Landscape phones other than the 736-point one get a quarter turn. Swapping w and h makes the
    // size comparison below hold in turned terms.
    if (isLandscape(io) && !device.pad && !device.screen736) {
        transform = ui::AffineTransform::rotation(kQuarterTurn);
        std::swap(w, h);
    }

    // An exact fit is used as it is. Before 7.0 the image is moved up by the status bar's height.
    if (sw == w && sh == h) {
        if (!systemVersionIsAtLeast7()) {
            auto statusBar = view->convertRectFromView(ui::Application::shared().statusBarFrame(), nullptr);
            y -= statusBar.height();
        }
    } else if (w > 0) {
        // Cover the whole view, overhanging at the right or the bottom.
        double vw = view->bounds().width(), vh = view->bounds().height();
        // The larger scale covers both sides. A 320×480 view and a 640×1136 image give 0.667 >
        // 0.563, so the ratio is 0.5, giving 320×568 with 88 points hanging over at the bottom.
        double ratio = vw / vh > w / h ? vw / w : vh / h;
        w *= ratio;
        h *= ratio;
    }

    // The transform is set before the frame, and the frame is given in the turned size.
    _imageView->setTransform(transform);
    _imageView->setFrame({x, y, w, h});
}
