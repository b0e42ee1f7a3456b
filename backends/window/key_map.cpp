#include "backends/window/key_map.h"

#include "platform/input.h"

namespace backends::window {

using app::settings::GameKey;

std::string keyText(GameKey key) {
  switch (key) {
    case GameKey::Left:
      return platform::keys::extended(platform::keys::kLeft);
    case GameKey::Right:
      return platform::keys::extended(platform::keys::kRight);
    case GameKey::Up:
      return platform::keys::extended(platform::keys::kUp);
    case GameKey::Down:
      return platform::keys::extended(platform::keys::kDown);
    case GameKey::End:
      return platform::keys::extended(platform::keys::kEnd);
    case GameKey::PgDn:
      return platform::keys::extended(platform::keys::kPgDn);
    case GameKey::Space:
      return platform::keys::ordinary(' ');
    case GameKey::Esc:
      return platform::keys::ordinary(platform::keys::kEsc);
  }
  return {};
}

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
