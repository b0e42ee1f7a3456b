/*
 * Sorts key presses by scancode, the key's place on the keyboard, so the player's layout does not
 * change which keys match.
 */
#include "backends/window/window_keys.h"

namespace backends::window {

bool isModifier(SDL_Scancode code) {
  // SDL numbers both sides' Ctrl, Shift, Alt and GUI keys in one run.
  return (code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI) ||
         code == SDL_SCANCODE_CAPSLOCK || code == SDL_SCANCODE_NUMLOCKCLEAR ||
         code == SDL_SCANCODE_MODE;
}

bool isPauseKey(const SDL_Keysym& k) {
  // With Alt also held, Ctrl+P does not pause.
  return k.scancode == SDL_SCANCODE_PAUSE ||
         (k.scancode == SDL_SCANCODE_P && (k.mod & KMOD_CTRL) && !(k.mod & KMOD_ALT));
}

bool isFullscreenKey(const SDL_Keysym& k) {
  return (k.mod & KMOD_ALT) &&
         (k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER);
}

bool isScreenshotKey(const SDL_Keysym& k) {
  return k.scancode == SDL_SCANCODE_F12;
}

bool isOptionsKey(const SDL_Keysym& k) {
  return k.scancode == SDL_SCANCODE_F2;
}

}  // namespace backends::window
