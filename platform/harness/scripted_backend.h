#pragma once

#include "platform/backend.h"
#include "platform/harness/script.h"
#include "platform/harness/script_runner.h"

// A script driving a real window: the window still shows the game and takes
// the player's keys, and the script's commands come on top, in game time, as
// they do headless.
namespace platform::harness {

class ScriptedBackend final : public Backend {
 public:
  ScriptedBackend(Backend& window, Script script)
      : window_(window), settings_(startSettings(script)), runner_(std::move(script)) {}

  void pump(Input& input, const GameClock& clock) override;
  void sleepUntil(Input& input, const GameClock& clock) override;
  double idle(Input& input, const GameClock& clock) override;
  void keyAwaited(Input& input, const GameClock& clock) override {
    runner_.keyAwaited(input, clock);
  }
  void present(const Screen& screen) override;
  bool hasWallClock() const override { return window_.hasWallClock(); }
  double wallMs() const override { return window_.wallMs(); }
  // A script plays with its own settings, so a replay is the recorded game
  // whatever the player keeps; the menu's changes do not overwrite them.
  PlaySettings playSettings() const override { return settings_; }

 private:
  Backend& window_;
  PlaySettings settings_;
  ScriptRunner runner_;
};

}  // namespace platform::harness
