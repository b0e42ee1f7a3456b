#pragma once

#include <optional>
#include <string>

#include "app/settings/settings.h"
#include "platform/picture.h"

// The picture in the page's canvas, placed as the window places it for each
// scaling: sharp blows it up with sharp edges to whole multiples, then fits
// it smoothly into a 4:3 box in the middle of the canvas, black around it.
namespace backends::web {

// Shows a new picture.
void showPicture(const platform::Picture& picture,
                 app::settings::Scaling scaling = app::settings::Scaling::Sharp);
// Draws the last picture again at the canvas's present size (after the page
// was resized or went full screen).
void fitPicture(app::settings::Scaling scaling = app::settings::Scaling::Sharp);
// The last picture's pixel under a point of the canvas (in the canvas's own
// pixels), and the picture's width; nothing off the picture.
struct PicturePoint {
  int x = 0;
  int y = 0;
  int width = 0;
};
std::optional<PicturePoint> pictureAt(int canvasX, int canvasY, app::settings::Scaling scaling);
// Offers `text` to the player as a download named `name`.
void downloadText(const std::string& text, const std::string& name);
// Offers the picture to the player as a PNG download named `name`.
void downloadPicture(const platform::Picture& picture, const std::string& name);
// Keeps what the canvas shows now, before scaling, under `name`.
void keepShot(const std::string& name);
// Full screen on or off; only works inside a key or click handler.
void toggleFullscreen();

}  // namespace backends::web
