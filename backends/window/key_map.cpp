/*
 * Looks up each binding by SDL's name and pairs its scancode with the game key's text, keeping the
 * order and any duplicates; `unknown` is appended to, never cleared.
 */
#include "backends/window/key_map.h"

namespace backends::window {

std::vector<ExtraKey> resolveKeys(const std::vector<app::settings::KeyBinding>& bindings,
                                  std::vector<std::string>& unknown) {
  std::vector<ExtraKey> out;
  for (const auto& b : bindings) {
    const SDL_Scancode code = SDL_GetScancodeFromName(b.physicalKey.c_str());
    if (code == SDL_SCANCODE_UNKNOWN) {
      unknown.push_back(b.physicalKey);
      continue;
    }
    out.push_back({code, keyText(b.key)});
  }
  return out;
}

}  // namespace backends::window
