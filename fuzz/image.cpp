// Images by name: the input is the bundle's image file for the screen's scale (fuzz@2x.png), read
// as the app's images are, then decoded as drawing it would.

#include "FuzzSupport.h"

#include <ui/Image.h>
#include <ui/Screen.h>

#include <foundation/Bundle.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = [] {
        foundation::Bundle::main().load(fuzz::bundleCopy());
        ui::Screen::main().configure({375, 667}, 2);
        return true;
    }();
    (void)ready;
    fuzz::writeFile(fuzz::bundleCopy() / "fuzz@2x.png", fuzz::text(data, size));
    ui::Image::resetCache();
    if (auto image = ui::Image::named("fuzz")) {
        auto size = image->size();
        if (!(size.width > 0 && size.height > 0))
            std::abort(); // an image is never empty
        auto pixels = image->pixels();
        if (pixels.width != image->pixelWidth() || pixels.height != image->pixelHeight() ||
            pixels.rgba.size() != std::size_t(pixels.width) * std::size_t(pixels.height) * 4)
            std::abort(); // damaged or not, the picture is the size its header declares
    }
    ui::Image::resetCache();
    return 0;
}
