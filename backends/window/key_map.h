#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "backends/window/game_key_text.h"

// The [keys] section made real: physical keys that stand for game keys.
namespace backends::window {

struct ExtraKey {
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  std::string keyText;  // as the game polls it (input.h)
  bool operator==(const ExtraKey&) const = default;
};

// Finds each binding's key by SDL's name for it; bindings naming no key
// are left out and their names put in `unknown`.
std::vector<ExtraKey> resolveKeys(const std::vector<app::settings::KeyBinding>& bindings,
                                  std::vector<std::string>& unknown);

}  // namespace backends::window
