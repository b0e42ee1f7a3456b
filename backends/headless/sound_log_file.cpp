/*
 * Writes each speaker event as one JSON object ended by a newline, so the log reads line by line.
 */
#include "backends/headless/sound_log_file.h"

#include <ostream>

#include "platform/milliseconds.h"

namespace backends::headless {

void SoundLogFile::entry(double t, const platform::SoundEntry& e) {
  out_ << "{\"t\":" << platform::formatMs(t);
  // Zero frequency means silence: only its length is logged.
  if (e.frequency == 0) {
    out_ << ",\"silence\":" << e.units;
  } else {
    out_ << ",\"tone\":" << e.frequency << ",\"units\":" << e.units;
  }
  out_ << "}\n";
}

void SoundLogFile::stopped(double t) {
  out_ << "{\"t\":" << platform::formatMs(t) << ",\"stop\":true}\n";
}

}  // namespace backends::headless
