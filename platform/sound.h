#pragma once

#include <cstddef>
#include <deque>
#include <string_view>

#include "platform/tune.h"

namespace platform {

// What the speaker sounds like: the device side of the sound queue. The SDL
// backend plays the entries; headless runs have none.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual void push(const SoundEntry& entry) = 0;
  virtual void stop() = 0;  // silence now and drop everything queued
};

// Where game time comes from while the sound service has to wait (a full
// queue, or a foreground tone waiting for the ones before it).
class SoundClock {
 public:
  virtual ~SoundClock() = default;
  virtual double nowMs() const = 0;
  virtual void waitUntilMs(double ms) = 0;  // lets game time pass
};

// Records every entry and stop (the --sound-log file).
class SoundLog {
 public:
  virtual ~SoundLog() = default;
  virtual void entry(double t, const SoundEntry& e) = 0;
  virtual void stopped(double t) = 0;
};

// The one-voice speaker: one queue of 256 entries played one after the other
// without gaps. The queue drains in game time at the real rate, so the waits
// it causes are the same with or without an audio device.
class Sound {
 public:
  static constexpr std::size_t kQueueSize = 256;

  explicit Sound(SoundClock& clock) : clock_(clock) {}

  void setAudio(AudioOut* out) { audio_ = out; }
  void setLog(SoundLog* log) { log_ = log; }

  void playTune(std::string_view tune);
  // A tone of `hz` for `clockTicks` clock ticks; a duration of 0 stops.
  void tone(double hz, double clockTicks);
  void stop();

  const TuneState& tuneState() const { return state_; }
  // Entries not yet finished at the current game time (the sounding one included).
  std::size_t pending();
  // Game time at which everything queued has sounded.
  double endMs();

 private:
  void append(const SoundEntry& e);
  void drain();

  SoundClock& clock_;
  AudioOut* audio_ = nullptr;
  SoundLog* log_ = nullptr;
  TuneState state_;
  struct Timed {
    SoundEntry entry;
    double endMs;
  };
  std::deque<Timed> queue_;
};

}  // namespace platform
