#pragma once

#include <filesystem>
#include <memory>

#include "app/settings/settings.h"
#include "platform/backend.h"
#include "platform/sound.h"

// The backend of the browser page: the canvas, the keyboard and the first
// game pad through the browser's events, the speaker through Web Audio and
// HS.DAT in the site's storage. The game's loops stay as they are: each
// sleep hands the browser its turn until the deadline has come.
namespace backends::web {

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
  // Keyboard control unless a pad is connected when the page starts.
  platform::PlaySettings playSettings() const override;

  // The look and the sound, changed while the page runs: each takes effect
  // at once (the picture is drawn again in the new colours).
  void setPalette(app::settings::Palette palette);
  void setVolume(int percent);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace backends::web
