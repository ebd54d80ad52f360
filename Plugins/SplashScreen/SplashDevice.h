#pragma once

// What the splash screen needs to know of the device, worked out afresh on each look. The screen
// flags go by the longer side of the main screen in whole points, and only on a phone (a device
// that cannot be asked for its idiom counts as one); at most one of them is true.
struct SplashDevice {
    bool phone{false};
    bool pad{false};
    bool screen480{false};
    bool screen568{false};
    bool screen667{false};
    bool screen736{false};
    bool retina{false};
};
