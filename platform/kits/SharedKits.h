#pragma once

namespace kits {

// Puts every kit's shared state back to before launch.
void resetSharedKits();

} // namespace kits
