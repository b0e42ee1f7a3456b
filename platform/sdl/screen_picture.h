#pragma once

#include <vector>

#include "platform/changed_area.h"
#include "platform/picture.h"

namespace platform {
class Screen;
}

namespace platform::sdl {

// Brings `picture` up to date with `screen`, converting only the screen's
// changed area when it can; returns the picture rectangles that changed.
std::vector<PictureRect> updatePicture(Picture& picture, const Screen& screen);

}  // namespace platform::sdl
