#pragma once

#include <csignal>
#include <memory>
#include <string>

#include "app/settings/settings.h"
#include "backends/window/window_options.h"
#include "platform/backend.h"
#include "platform/picture.h"
#include "platform/sound.h"

struct SDL_Window;

namespace backends::window {
class Window;
}

// The backend players use: an SDL2 window, the keyboard, the first game pad
// and the speaker through SDL audio. Only this folder includes SDL.
namespace backends::window {

class SdlBackend final : public platform::Backend {
 public:
  // Opens the window and, where it can, the audio device. Returns null with
  // `error` set (plainly, for the player) when no window can be opened. A
  // missing audio device is not an error: audio() is then null and the
  // backend has said so once.
  static std::unique_ptr<SdlBackend> open(const WindowOptions& options, std::string& error);
  ~SdlBackend() override;

  platform::AudioOut* audio();
  // A flag set from a signal handler (Ctrl+C, SIGTERM): once it is set, the
  // next look at the window's events ends the run as closing it does.
  void watchInterrupt(const volatile std::sig_atomic_t* flag);

  void pump(platform::Input& input, const platform::GameClock& clock) override;
  void sleepUntil(platform::Input& input, const platform::GameClock& clock) override;
  double idle(platform::Input& input, const platform::GameClock& clock) override;
  void present(const platform::Screen& screen) override;
  bool hasWallClock() const override { return true; }
  double wallMs() const override;
  // control = auto is joystick control when a pad is plugged in, else keyboard.
  platform::PlaySettings playSettings() const override;
  void keepSettings(bool joystickControl, bool soundOn) override;
  // The key strip offers the keys that answer it.
  void awaiting(platform::Awaiting what) override;

  // What is kept now.
  const app::settings::Settings& settings() const;

  // The look, the sound and F12, changed while the game runs: each takes
  // effect at once (the picture is drawn again in the new colours). Keeping
  // them in the settings file is for the caller.
  void setPalette(app::settings::Palette palette);
  void setVolume(int percent);
  void setScreenshotShape(app::settings::ScreenshotShape shape);

  // For tests: what the window shows now, read back from its renderer at
  // the drawable's size, and the window itself.
  platform::Picture readWindow();
  SDL_Window* window() const;
  // The window's drawing: its overlay, and for tests how it draws.
  Window& gameWindow();

  struct Impl;

 private:
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace backends::window
