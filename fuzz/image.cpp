// Images by name: the input is the bundle's image file for the screen's scale (fuzz@2x.png), read
// and decoded as the app's images are.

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
    }
    ui::Image::resetCache();
    return 0;
}
