#pragma once

#include "backends/headless/script.h"
#include "backends/headless/script_runner.h"
#include "platform/backend.h"

// A script driving a real window: the window still shows the game and takes
// the player's keys, and the script's commands come on top, in game time, as
// they do headless.
namespace backends::headless {

class ScriptedBackend final : public platform::Backend {
 public:
  ScriptedBackend(Backend& window, Script script)
      : window_(window), settings_(startSettings(script)), runner_(std::move(script)) {}

  void pump(platform::Input& input, const platform::GameClock& clock) override;
  void sleepUntil(platform::Input& input, const platform::GameClock& clock) override;
  double idle(platform::Input& input, const platform::GameClock& clock) override;
  void keyAwaited(platform::Input& input, const platform::GameClock& clock) override {
    runner_.keyAwaited(input, clock);
  }
  void present(const platform::Screen& screen) override;
  bool hasWallClock() const override { return window_.hasWallClock(); }
  double wallMs() const override { return window_.wallMs(); }
  // A script plays with its own settings, so a replay is the recorded game
  // whatever the player keeps; the menu's changes do not overwrite them.
  platform::PlaySettings playSettings() const override { return settings_; }
  void awaiting(platform::Awaiting what) override { window_.awaiting(what); }

 private:
  platform::Backend& window_;
  platform::PlaySettings settings_;
  ScriptRunner runner_;
};

}  // namespace backends::headless
