#pragma once

#include <iosfwd>
#include <string>

#include "platform/sound.h"

// The --sound-log file: one JSON object a line for every entry the speaker
// queues and every stop, stamped with the game time like the trace:
//   {"t":12.5,"tone":523,"units":18}  {"t":13,"silence":2}  {"t":20,"stop":true}
namespace backends::headless {

class SoundLogFile final : public platform::SoundLog {
 public:
  explicit SoundLogFile(std::ostream& out) : out_(out) {}

  void entry(double t, const platform::SoundEntry& e) override;
  void stopped(double t) override;

 private:
  std::ostream& out_;
};

}  // namespace backends::headless
