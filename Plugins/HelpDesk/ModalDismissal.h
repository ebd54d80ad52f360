#pragma once

#include <ui/Forward.h>

// Has the controller that presents `controller` dismiss it, animated. A controller that is not
// presented is left alone.
void dismissByPresenter(ui::ViewController& controller);
