#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <sstream>
#include <vector>

#include "content/sprites.h"
#include "engine/game_state.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "tests/support/sound_record.h"
#include "trace_reader.h"

// A stage for the escape screen and its shows: a backend that keeps a copy of
// the screen as each frame ends, the sprites built as start-up builds them,
// and the trace read back.
namespace frontend_test {

using testing_support::SoundRecord;

using Pixels = std::array<std::uint8_t, platform::kScreenWidth * platform::kScreenHeight>;

class SnapshotBackend final : public platform::Backend {
 public:
  void pump(platform::Input&, const platform::GameClock&) override {}
  void sleepUntil(platform::Input&, const platform::GameClock& clock) override {
    if (screen_ && !frames.count(clock.framesEnded)) frames[clock.framesEnded] = screen_->pixels();
  }
  double idle(platform::Input&, const platform::GameClock&) override {
    throw platform::QuitRequested{};
  }
  void present(const platform::Screen& screen) override { screen_ = &screen; }

  // The screen as frame n (counted over the whole run) ended.
  std::map<long, Pixels> frames;

 private:
  const platform::Screen* screen_ = nullptr;
};

class ShowStage {
 public:
  ShowStage();
  // The escape screen and the show for `level`, with the sound switch as given.
  void runEscape(int level, bool soundOn = true);

  SnapshotBackend backend;
  platform::Platform platform{backend};
  content::Sprites sprites;
  engine::GameState s;
  SoundRecord sound;
  std::ostringstream traceText;
  std::vector<TraceRecord> trace;

  std::vector<TraceRecord> showFrames() const;
  int pixelAt(long frame, int x, int y) const;
};

}  // namespace frontend_test
