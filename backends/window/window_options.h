#pragma once

#include <filesystem>
#include <optional>

#include "app/settings/settings.h"
#include "platform/say.h"

namespace backends::window {

// How the window opens, and what it keeps.
struct WindowOptions {
  int scale = 3;  // window height in multiples of 200 (0: the kept size, or by display)
  bool fullscreen = false;
  // What the player kept, and the file the window keeps changes in (none:
  // changes last for this run only).
  app::settings::Settings settings;
  std::optional<std::filesystem::path> settingsFile;
  platform::Say say = platform::sayOnStderr;  // where the backend tells the player what went wrong
};

}  // namespace backends::window
