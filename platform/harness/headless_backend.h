#pragma once

#include <csignal>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/harness/script.h"

// A backend with no window and no audio device. Its clock is virtual: time
// passes only as the game consumes it, and the run goes as fast as the
// machine allows. A script may feed it keys and stick moves in game time.
namespace platform::harness {

class HeadlessBackend final : public Backend {
 public:
  // Without a script no input ever comes, and waiting for a key is a stall.
  HeadlessBackend();
  explicit HeadlessBackend(Script script);
  ~HeadlessBackend() override;

  void pump(Input& input, const GameClock& clock) override;
  void sleepUntil(Input& input, const GameClock& clock) override;
  double idle(Input& input, const GameClock& clock) override;
  void keyAwaited(Input& input, const GameClock& clock) override;
  void present(const Screen& screen) override;
  // The script's `control` and `sound` lines; without them the game's own.
  PlaySettings playSettings() const override;

  // A flag set from a signal handler (Ctrl+C): once it is set, the next look
  // at the outside world ends the run as a closed window does.
  void watchInterrupt(const volatile std::sig_atomic_t* flag);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::harness
