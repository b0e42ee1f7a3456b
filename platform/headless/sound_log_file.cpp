/*
 * Writes sound events as one JSON object a line, with times rounded to at most three decimals by
 * its own formatMs.
 */
#include "platform/headless/sound_log_file.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace platform::headless {

std::string formatMs(double ms) {
  if (!std::isfinite(ms)) return "0";
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", ms);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  // The point stops the trimming of zeros: 40.000 becomes 40. and then 40, not 4.
  if (s.back() == '.') s.pop_back();
  // -0.0001 prints as -0.000, which is trimmed to -0.
  if (s == "-0") s = "0";
  return s;
}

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

}  // namespace platform::headless
