// The window module's one entry: the program looks it up by this name
// (kOpenWindowEntry) once it has loaded the module.
#include "platform/sdl/window_entry.h"

extern "C" {
extern const platform::sdl::OpenWindowFunction mopster_open_window;
const platform::sdl::OpenWindowFunction mopster_open_window = &platform::sdl::openWindow;
}
