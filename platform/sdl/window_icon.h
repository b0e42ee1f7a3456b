#pragma once

#include <SDL.h>

#include "platform/icon.h"

namespace platform::sdl {

// Gives the window the icon that the desktop shows for it. A window system
// that takes no icon keeps its own: the game plays the same either way.
void setWindowIcon(SDL_Window* window, const IconImage& icon);

}  // namespace platform::sdl
