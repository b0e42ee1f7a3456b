#pragma once

#include <memory>
#include <string>

#include "backends/headless/recorder.h"
#include "platform/input_tap.h"

// The page's Record switch: the game's input written as `--record` writes
// it, kept in memory and offered as a download when the game ends or the
// switch goes off. Switched off, the tap sees the rest of the game and
// writes nothing.
namespace backends::web {

class PageRecording final : public platform::InputTap {
 public:
  // Starts a recording with this header; the run must start with it.
  explicit PageRecording(const backends::headless::RecordingHeader& header);

  bool active() const { return active_; }
  // The recording ends here: the game ended by itself (`gameEnded`), or it
  // was cut short (the switch, a new game). Offered as a download once.
  void end(bool gameEnded);
  const std::string& text() const { return text_; }

  void look(const platform::GameClock& clock, bool read) override;
  void keyTaken(const std::string& key) override;
  void stickSampled(const platform::StickState& stick, int keptX, int keptY) override;
  void buttonTested(bool held, int sampledX, int sampledY) override;

 private:
  std::string text_;
  backends::headless::Recorder recorder_;
  bool active_ = true;
};

// "mopster-2026-12-22-093112.txt" for the local time now.
std::string recordingName();

}  // namespace backends::web
