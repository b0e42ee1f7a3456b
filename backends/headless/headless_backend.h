#pragma once

#include <csignal>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "backends/headless/script.h"
#include "platform/backend.h"

// A backend with no window and no audio device. Its clock is virtual: time
// passes only as the game consumes it, and the run goes as fast as the
// machine allows. A script may feed it keys and stick moves in game time.
namespace backends::headless {

class HeadlessBackend final : public platform::Backend {
 public:
  // Without a script no input ever comes, and waiting for a key is a stall.
  HeadlessBackend();
  explicit HeadlessBackend(Script script);
  ~HeadlessBackend() override;

  void pump(platform::Input& input, const platform::GameClock& clock) override;
  void sleepUntil(platform::Input& input, const platform::GameClock& clock) override;
  double idle(platform::Input& input, const platform::GameClock& clock) override;
  void keyAwaited(platform::Input& input, const platform::GameClock& clock) override;
  void present(const platform::Screen& screen) override;
  // The script's `control` and `sound` lines; without them the game's own.
  platform::PlaySettings playSettings() const override;

  // A flag set from a signal handler (Ctrl+C): once it is set, the next look
  // at the outside world ends the run as a closed window does.
  void watchInterrupt(const volatile std::sig_atomic_t* flag);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backends::headless
