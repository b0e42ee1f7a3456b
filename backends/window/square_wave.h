#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/tune.h"

// The speaker's voice: a band-limited square wave that plays the sound
// queue's entries one after the other, counted exactly in samples. Pure: the
// audio callback feeds it and tests listen to it directly.
namespace backends::window {

struct VoiceSettings {
  int sampleRate = 48000;
  float volume = 0.2f;      // peak level, as a share of full scale
  double fadeMs = 1.5;      // ramp at every tone's start and end
  double minStopMs = 25.0;  // how long a tone that a stop cuts still sounds
};

class SquareWave {
 public:
  explicit SquareWave(const VoiceSettings& settings = {});

  void push(const platform::SoundEntry& entry);
  // The player's volume, 0..100 (100, the default, is the peak level of the
  // settings); a sounding tone eases to it over the fade time, so a change
  // never clicks.
  void setVolume(int percent);
  void stop();
  // Writes the next `count` samples in -volume..volume (times the player's).
  void render(float* out, std::size_t count);

  bool idle() const { return entries_.empty(); }
  std::size_t queued() const { return entries_.size(); }
  std::int64_t samplesRendered() const { return now_; }
  const VoiceSettings& settings() const { return settings_; }

 private:
  struct Scheduled {
    int frequency;
    std::int64_t start;  // first sample
    std::int64_t end;    // one past the last sample
  };
  float sampleOf(const Scheduled& entry);
  std::int64_t samplesOfUnits(std::int64_t units) const;

  VoiceSettings settings_;
  double samplesPerUnit_;
  double fadeSamples_;
  std::int64_t minStopSamples_;
  std::deque<Scheduled> entries_;
  std::int64_t now_ = 0;        // index of the next sample to render
  std::int64_t base_ = 0;       // where the current run of queued entries began
  std::int64_t baseUnits_ = 0;  // units queued since `base_`
  double gain_ = 1.0;           // the player's volume as a share of the peak level
  double gainTarget_ = 1.0;     // where gain_ eases to
  double phase_ = 0;            // oscillator position in periods, 0..1
  std::int64_t blipEnd_ = -1;   // end of the tone the last stop let sound on
};

}  // namespace backends::window
