#pragma once

#include <string>

#include "app/settings/settings.h"

namespace backends::window {

// The key text the game polls for one of its keys (platform/input.h).
std::string keyText(app::settings::GameKey key);

}  // namespace backends::window
