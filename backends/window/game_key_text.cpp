/*
 * Translates the settings' GameKey values into key texts: the arrows, End and PgDn are built by
 * extended(), Space and Esc by ordinary().
 */
#include "backends/window/game_key_text.h"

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
  // Reached only by a value outside the cases above, which gives an empty text. A new GameKey
  // needs its own case.
  return {};
}

}  // namespace backends::window
