#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "backends/headless/recording_header.h"
#include "platform/backend.h"
#include "platform/input_tap.h"

// --record: writes what the game takes from its input as a script, each
// command at the exact moment the game took it, so that `--script` of the
// file plays the same game again. A key is written when the game polls it,
// a stick reading when a sample differs from what the replay would find,
// the button when its test would; `at` and `reads` place each one.
namespace backends::headless {

class Recorder final : public platform::InputTap {
 public:
  // Every piece of text goes to `write` as soon as it is made, so a run cut
  // short keeps what was played.
  explicit Recorder(std::function<void(std::string_view)> write) : write_(std::move(write)) {}

  void start(const RecordingHeader& header);

  void look(const platform::GameClock& clock, bool read) override;
  void keyTaken(const std::string& key) override;
  void stickSampled(const platform::StickState& stick, int keptX, int keptY) override;
  void buttonTested(bool held, int sampledX, int sampledY) override;

  // The run ends at the latest look (window closed, Ctrl+C, the end of a
  // script): the replay ends there too.
  void quit();
  // The game ended by itself (Esc at the menu): the replay's script must not
  // end before the game does, so it holds its end past the game's last read.
  void finish();

 private:
  // Where the game is, or where the replay's script got to: a game time and
  // the number of reads so far.
  struct Moment {
    double gameMs = 0;
    long reads = 0;
  };

  // The `at` and `reads` lines that hold the next command until now, or
  // `moreReads` reads after now.
  std::string holdUntilNow(long moreReads = 0) const;
  void emit(const std::string& command);

  std::function<void(std::string_view)> write_;
  Moment now_;
  long readsAtFirstLookNow_ = 0;  // the reads when game time first reached now_
  bool looked_ = false;
  Moment written_;                    // the replay's script is at its last command here
  platform::StickState replayStick_;  // joystick A as the replay's commands leave it
};

// A game time as `at` takes it: the shortest decimal that reads back as the
// same number.
std::string exactMs(double ms);

// Today's date and time in UTC, as a recording's header gives it.
std::string utcNow();

}  // namespace backends::headless
