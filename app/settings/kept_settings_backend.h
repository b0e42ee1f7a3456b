#pragma once

#include "app/settings/settings.h"
#include "platform/backend.h"

// A headless run given --config: the game starts with the file's control
// and sound settings where the script sets none (control = auto is keyboard
// control, as no pad is plugged in there), and the file is only read, so a
// script's key presses never rewrite it.
namespace app::settings {

class KeptSettingsBackend final : public platform::Backend {
 public:
  KeptSettingsBackend(Backend& inner, const Settings& kept) : inner_(inner), kept_(kept) {}

  void pump(platform::Input& input, const platform::GameClock& clock) override {
    inner_.pump(input, clock);
  }
  void sleepUntil(platform::Input& input, const platform::GameClock& clock) override {
    inner_.sleepUntil(input, clock);
  }
  double idle(platform::Input& input, const platform::GameClock& clock) override {
    return inner_.idle(input, clock);
  }
  void keyAwaited(platform::Input& input, const platform::GameClock& clock) override {
    inner_.keyAwaited(input, clock);
  }
  void present(const platform::Screen& screen) override { inner_.present(screen); }
  bool hasWallClock() const override { return inner_.hasWallClock(); }
  double wallMs() const override { return inner_.wallMs(); }
  // A script's own `control` and `sound` lines (a recording's) come first.
  void awaiting(platform::Awaiting what) override { inner_.awaiting(what); }
  platform::PlaySettings playSettings() const override {
    const platform::PlaySettings scripted = inner_.playSettings();
    return platform::PlaySettings{
        scripted.joystickControl.value_or(kept_.control == Control::Joystick),
        scripted.soundOn.value_or(kept_.soundOn)};
  }

 private:
  Backend& inner_;
  Settings kept_;
};

}  // namespace app::settings
