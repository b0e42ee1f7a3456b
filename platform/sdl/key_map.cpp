/*
 * Turns the player's key bindings into SDL scancodes, each paired with the text the game reads for
 * that key, and hands back the names SDL does not know.
 */
#include "platform/sdl/key_map.h"

#include "platform/input.h"

namespace platform::sdl {

using settings::GameKey;

std::string keyText(GameKey key) {
  switch (key) {
    case GameKey::Left:
      return keys::extended(keys::kLeft);
    case GameKey::Right:
      return keys::extended(keys::kRight);
    case GameKey::Up:
      return keys::extended(keys::kUp);
    case GameKey::Down:
      return keys::extended(keys::kDown);
    case GameKey::End:
      return keys::extended(keys::kEnd);
    case GameKey::PgDn:
      return keys::extended(keys::kPgDn);
    case GameKey::Space:
      return keys::ordinary(' ');
    case GameKey::Esc:
      return keys::ordinary(keys::kEsc);
  }
  return {};
}

std::vector<ExtraKey> resolveKeys(const std::vector<settings::KeyBinding>& bindings,
                                  std::vector<std::string>& unknown) {
  std::vector<ExtraKey> out;
  for (const auto& b : bindings) {
    const SDL_Scancode code = SDL_GetScancodeFromName(b.physicalKey.c_str());
    if (code == SDL_SCANCODE_UNKNOWN) {
      // The other bindings still take effect. Names are appended in the order of the settings, and
      // whatever `unknown` held before stays.
      unknown.push_back(b.physicalKey);
      continue;
    }
    // Duplicates are kept, so several physical keys may send the same game key.
    out.push_back({code, keyText(b.key)});
  }
  return out;
}

}  // namespace platform::sdl
