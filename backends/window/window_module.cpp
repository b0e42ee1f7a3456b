// The window module's one entry: the program looks it up by this name
// (kOpenWindowEntry) once it has loaded the module.
#include "backends/window/window_entry.h"

extern "C" {
extern const backends::window::OpenWindowFunction mopster_open_window;
const backends::window::OpenWindowFunction mopster_open_window = &backends::window::openWindow;
}
