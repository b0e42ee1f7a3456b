#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings/settings.h"
#include "backends/headless/script.h"
#include "platform/backend.h"
#include "platform/sound.h"

// The backend of the browser page: the canvas, the keyboard and the first
// game pad through the browser's events, the speaker through Web Audio,
// HS.DAT and the settings in the site's storage. The game's loops stay as
// they are: each sleep hands the browser its turn until the deadline has
// come. Over the picture it draws what the window draws: the blinking
// cursor and the pause notice.
namespace backends::web {

class PageRecording;

class WebBackend final : public platform::Backend {
 public:
  WebBackend();
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  platform::AudioOut* audio();
  // The folder the game keeps HS.DAT in.
  const std::filesystem::path& scoreFolder() const;

  void pump(platform::Input& input, const platform::GameClock& clock) override;
  void sleepUntil(platform::Input& input, const platform::GameClock& clock) override;
  double idle(platform::Input& input, const platform::GameClock& clock) override;
  void present(const platform::Screen& screen) override;
  bool hasWallClock() const override { return true; }
  double wallMs() const override;
  // The kept control and sound; control = auto is joystick control when a
  // pad is connected at the first look.
  platform::PlaySettings playSettings() const override;
  void keepSettings(bool joystickControl, bool soundOn) override;
  bool playChangeWaiting() const override;
  platform::PlaySettings takePlayChange() override;

  // A game the player asked for, which ends the one in play: one recorded
  // from its start (the Record switch), or a recording watched (Watch).
  struct NextRun {
    enum class Kind { Record, Watch };
    Kind kind = Kind::Record;
    backends::headless::Script script;  // the recording to watch
  };
  std::optional<NextRun> takeNextRun();
  // The recording the game in play writes (null: none).
  void setRecording(PageRecording* recording);
  // Shows the keys and controls that answer what the game waits for.
  void awaiting(platform::Awaiting what) override;

  // The look and the sound, changed while the page runs: each takes effect
  // at once (the picture is drawn again in the new colours).
  void setPalette(app::settings::Palette palette);
  void setVolume(int percent);

  // What the page's own controls ask for: F12's picture as a download, the
  // Record switch on or off, a recording to watch (its bytes, any bytes),
  // and the settings the page changed and kept (page.saveSettings()).
  void screenshot();
  void askRecording(bool on);
  void askWatch(std::string_view bytes);
  void settingsChanged();
  // The Options button, and a tap or click on the canvas (in its own pixels),
  // which chooses a line while the options screen is open.
  void openOptions();
  void optionsTap(int x, int y);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace backends::web
