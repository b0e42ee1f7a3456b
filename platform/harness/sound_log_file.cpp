/*
 * Writes each sound event as one JSON object on a line of its own, stamped with its time;
 * frequency 0 is logged as silence, without a tone field.
 */
#include "platform/harness/sound_log_file.h"

#include <ostream>

#include "platform/milliseconds.h"

namespace platform::harness {

void SoundLogFile::entry(double t, const SoundEntry& e) {
  out_ << "{\"t\":" << formatMs(t);
  if (e.frequency == 0) {
    out_ << ",\"silence\":" << e.units;
  } else {
    out_ << ",\"tone\":" << e.frequency << ",\"units\":" << e.units;
  }
  out_ << "}\n";
}

void SoundLogFile::stopped(double t) {
  out_ << "{\"t\":" << formatMs(t) << ",\"stop\":true}\n";
}

}  // namespace platform::harness
