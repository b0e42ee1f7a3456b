#include <cmath>

#include "platform/sound.h"
#include "platform/timing.h"

namespace platform {

namespace {

constexpr int kLowestHz = 37;
constexpr int kHighestHz = 32767;
// A tone of this many clock ticks or more is not something the speaker takes.
constexpr double kLongestTone = 65536.0;
// End times are sums of unit lengths; an entry this close to its end is over.
constexpr double kSameMomentMs = 1e-6;

}  // namespace

void Sound::playTune(std::string_view tune) {
  for (const SoundEntry& e : parseTune(tune, state_)) append(e);
}

void Sound::tone(double hz, double clockTicks) {
  if (clockTicks == 0) {
    stop();
    return;
  }
  if (!(clockTicks > 0 && clockTicks < kLongestTone)) return;
  const double rounded = std::floor(hz + 0.5);
  if (!(rounded >= kLowestHz && rounded <= kHighestHz)) return;
  const int units = toneUnits(clockTicks);
  if (units > 0) append({static_cast<int>(rounded), units});
}

void Sound::stop() {
  queue_.clear();
  if (audio_) audio_->stop();
  if (log_) log_->stopped(clock_.nowMs());
}

std::size_t Sound::pending() {
  drain();
  return queue_.size();
}

double Sound::endMs() {
  drain();
  return queue_.empty() ? clock_.nowMs() : queue_.back().endMs;
}

void Sound::append(const SoundEntry& e) {
  drain();
  if (state_.background) {
    // Background sound waits only for room in the queue.
    while (queue_.size() >= kQueueSize) {
      clock_.waitUntilMs(queue_.front().endMs);
      drain();
      // Time the clock did not give is taken as given: the entry waited for is over.
      if (queue_.size() >= kQueueSize) queue_.pop_front();
    }
  } else if (!queue_.empty()) {
    // Foreground sound starts only when everything before it has sounded.
    clock_.waitUntilMs(queue_.back().endMs);
    drain();
    queue_.clear();
  }
  const double now = clock_.nowMs();
  const double start = queue_.empty() ? now : queue_.back().endMs;
  queue_.push_back({e, start + e.units * kUnitMs});
  if (audio_) audio_->push(e);
  if (log_) log_->entry(now, e);
}

void Sound::drain() {
  const double now = clock_.nowMs();
  while (!queue_.empty() && queue_.front().endMs <= now + kSameMomentMs) queue_.pop_front();
}

}  // namespace platform
