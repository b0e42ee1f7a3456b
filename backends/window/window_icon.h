#pragma once

#include <SDL.h>

#include "app/icon.h"

namespace backends::window {

// Gives the window the icon that the desktop shows for it. A window system
// that takes no icon keeps its own: the game plays the same either way.
void setWindowIcon(SDL_Window* window, const app::IconImage& icon);

}  // namespace backends::window
