#pragma once

#include <string>

#include "platform/picture.h"

// The picture in the page's canvas: blown up with sharp edges to whole
// multiples, then smoothly fitted into a 4:3 box in the middle of the
// canvas, black around it, exactly as the window does.
namespace backends::web {

// Shows a new picture.
void showPicture(const platform::Picture& picture);
// Draws the last picture again at the canvas's present size (after the page
// was resized or went full screen).
void fitPicture();
// Keeps what the canvas shows now, before scaling, under `name`.
void keepShot(const std::string& name);
// Full screen on or off; only works inside a key or click handler.
void toggleFullscreen();

}  // namespace backends::web
