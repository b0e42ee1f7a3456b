#include "backends/window/quiet_libraries.h"

namespace backends::window {

// Windows has no libraries of its own that write to the console.
void quietSystemLibraries() {}

}  // namespace backends::window
