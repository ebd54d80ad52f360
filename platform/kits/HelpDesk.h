#pragma once

namespace kits {

// Puts the help-desk kit's shared state back to before launch.
void resetHelpDeskKit();

} // namespace kits
