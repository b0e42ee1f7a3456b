#pragma once

#include <vector>

#include "platform/changed_area.h"
#include "platform/picture.h"

namespace platform {
class Screen;
}

namespace backends::window {

// Brings `picture` up to date with `screen`, converting only the screen's
// changed area when it can; returns the picture rectangles that changed.
std::vector<platform::PictureRect> updatePicture(platform::Picture& picture,
                                                 const platform::Screen& screen);

}  // namespace backends::window
