#pragma once

#include "backends/window/options_screen.h"
#include "platform/changed_area.h"
#include "platform/picture.h"

// The options screen drawn over the game's picture as the window or the
// page shows it, in the game's 8x8 font and four colours: a framed box of
// its lines, the chosen one lit, and a line of help or of what was refused.
// Nothing of it goes into the emulated screen.
namespace backends::window {

// Draws onto `picture` (320x200, or 640x200 with each pixel doubled in
// width) and returns the part covered.
platform::PictureRect drawOptions(platform::Picture& picture, const OptionsScreen& options);

// The line at (x, y) of a `pictureWidth`-wide picture, or -1 for none: where
// a tap or a click lands.
int optionsLineAt(const OptionsScreen& options, int pictureWidth, int x, int y);

}  // namespace backends::window
