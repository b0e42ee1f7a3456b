#pragma once

#include <SDL.h>

// The keys the window keeps for itself: Alt+Enter, Pause (or Ctrl+P), F2
// and F12, and the keys that only change another.
namespace backends::window {

bool isModifier(SDL_Scancode code);
bool isPauseKey(const SDL_Keysym& k);
bool isFullscreenKey(const SDL_Keysym& k);
bool isScreenshotKey(const SDL_Keysym& k);
// F2 opens and closes the options screen; the game reads no function key.
bool isOptionsKey(const SDL_Keysym& k);

}  // namespace backends::window
