#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/settings/settings.h"
#include "backends/window/letterbox.h"
#include "platform/backend.h"
#include "platform/say.h"

namespace backends::window {

// The player's settings as the window keeps them: what is in force for the
// game, and the file changes are written to at once (when there is one; a
// write that fails is said once, and the settings last for the run).
class SettingsKeeper {
 public:
  // Keeps the settings somewhere (a file, the browser's storage), given what
  // was kept before; false with the reason set when it could not.
  using Writer = std::function<bool(const app::settings::Settings& before,
                                    const app::settings::Settings& now, std::string& error)>;

  SettingsKeeper() = default;
  SettingsKeeper(app::settings::Settings settings, std::optional<std::filesystem::path> file,
                 platform::Say say);
  SettingsKeeper(app::settings::Settings settings, Writer writer, platform::Say say);

  const app::settings::Settings& settings() const { return settings_; }

  // control = auto is joystick control when a pad is plugged in, decided
  // once, at the first look; so is control = joystick, said once when it
  // falls back to the keyboard. The setting itself stays as it was.
  platform::PlaySettings playSettings(const std::function<bool()>& padConnected);
  // Only what the player changed is kept: pressing S leaves control = auto alone.
  void keepPlaySettings(bool joystickControl, bool soundOn);
  void keepFullscreen(bool fullscreen);
  void keepWindowSize(Size size);
  // Any settings at once, as the options screen leaves them: only what
  // differs from the settings in force is written. The control and sound
  // given are then the ones in force too.
  void keep(const app::settings::Settings& settings);
  // Control and sound in force now.
  platform::PlaySettings inForce() const { return {joystickInForce_, soundInForce_}; }
  // What of the control and sound in force the game has not been told yet,
  // given what it has: only the fields that differ.
  platform::PlaySettings changeFrom(const platform::PlaySettings& gameHas) const;

 private:
  void save();
  // Joystick control or not for `control`; nothing for auto before its first look.
  std::optional<bool> joystickFor(app::settings::Control control) const;

  app::settings::Settings settings_;
  app::settings::Settings inFile_;  // what was last read or kept
  Writer write_;
  platform::Say say_;
  bool saidCannotKeep_ = false;
  bool joystickInForce_ = true;
  std::optional<bool> autoJoystick_;  // what control = auto chose
  bool firstLookDone_ = false;
  // control = joystick found no pad at the first look: the keyboard steers
  // until the player chooses a control again.
  bool noPadForJoystick_ = false;
  bool soundInForce_ = true;
};

}  // namespace backends::window
