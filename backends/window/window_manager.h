#pragma once

#include <SDL.h>

// Full screen is something a window manager does. On an X display without
// one, asking SDL for it changes SDL's idea of the window's size and not the
// window, so the window does it itself.
namespace backends::window {

// False only on an X display with no window manager running.
bool hasWindowManager(SDL_Window* window);

}  // namespace backends::window
