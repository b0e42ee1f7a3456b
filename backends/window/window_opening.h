#pragma once

#include <string>

#include "backends/window/letterbox.h"
#include "backends/window/window_options.h"

// Whether a window can open here and how large, and what the player is told
// when it cannot.
namespace backends::window {

// With no display SDL falls back to drawing off the screen, and a window no
// one can see is no window at all, unless that driver was asked for by name
// (as the tests do).
bool showsOnADisplay(const char* driver);

// Neither DISPLAY nor WAYLAND_DISPLAY is set.
bool noDisplayNamed();

std::string windowError(const std::string& why);
std::string noDisplayError();

// --scale's size (cut down to what fits the display, which is said), else
// the size the player left the window at, else the largest that fits.
Size chooseWindowSize(const WindowOptions& options);

}  // namespace backends::window
