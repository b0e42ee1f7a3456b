#pragma once

#include <vector>

#include "backends/window/palette.h"
#include "platform/changed_area.h"
#include "platform/picture.h"

namespace platform {
class Screen;
}

namespace backends::window {

// Brings `picture` up to date with `screen`, converting only the screen's
// changed area when it can, in the colours of `palette`; returns the
// picture rectangles that changed.
std::vector<platform::PictureRect> updatePicture(platform::Picture& picture,
                                                 const platform::Screen& screen,
                                                 Palette palette = Palette::Standard);

}  // namespace backends::window
