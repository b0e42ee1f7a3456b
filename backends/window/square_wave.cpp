#include "backends/window/square_wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/timing.h"

namespace backends::window {

namespace {

// Smooths the jump of a naive square wave at phase 0 over one sample on
// either side, so its harmonics above the Nyquist frequency do not fold back.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Tune queues never grow near this; a backlog beyond it is dropped.
constexpr std::size_t kMaxQueued = 4096;

}  // namespace

SquareWave::SquareWave(const VoiceSettings& settings)
    : settings_(settings),
      samplesPerUnit_(settings.sampleRate * platform::kUnitMs / 1000.0),
      fadeSamples_(std::max(1.0, settings.sampleRate * settings.fadeMs / 1000.0)),
      minStopSamples_(std::llround(settings.sampleRate * settings.minStopMs / 1000.0)) {}

std::int64_t SquareWave::samplesOfUnits(std::int64_t units) const {
  return std::llround(static_cast<double>(units) * samplesPerUnit_);
}

void SquareWave::setVolume(int percent) {
  gainTarget_ = std::clamp(percent, 0, 100) / 100.0;
  // Nothing sounds now: the new level is taken at once.
  if (entries_.empty() || entries_.front().start > now_) gain_ = gainTarget_;
}

void SquareWave::push(const platform::SoundEntry& entry) {
  if (entry.units <= 0 || entries_.size() >= kMaxQueued) return;
  if (entries_.empty()) {
    base_ = now_;
    baseUnits_ = 0;
  }
  // Boundaries come from the running total of units, so rounding to whole
  // samples never adds up: a 9.3 s tune lasts 9.3 s.
  Scheduled s{entry.frequency, base_ + samplesOfUnits(baseUnits_), 0};
  baseUnits_ += entry.units;
  s.end = base_ + samplesOfUnits(baseUnits_);
  if (s.end > s.start) entries_.push_back(s);
}

void SquareWave::stop() {
  while (!entries_.empty() && entries_.front().end <= now_) entries_.pop_front();
  if (entries_.empty()) return;
  std::int64_t fadeOut = static_cast<std::int64_t>(std::ceil(fadeSamples_));
  Scheduled front = entries_.front();
  if (front.end == blipEnd_ && entries_.size() > 1 && entries_[1].frequency > 0) {
    // The tone asked for since the last stop is the one this stop cuts, even
    // though it still waits behind that stop's blip. The old blip gives way
    // to it, so blips that come faster than they last are all heard.
    Scheduled next = entries_[1];
    front.end = std::min(front.end, now_ + fadeOut);
    next.end = front.end + (next.end - next.start);
    next.start = front.end;
    entries_.clear();
    entries_.push_back(front);
    front = next;
  } else {
    entries_.clear();
  }
  if (front.frequency <= 0) return;
  // A stop right after a tone request must not swallow the tone: the room
  // clear asks for a blip and silences it at once, 29 times over, and each
  // must be heard. So the sounding tone plays on until it has lasted
  // minStopMs (or its own length, if shorter), then fades out.
  std::int64_t keep = std::min(front.end - front.start, minStopSamples_);
  front.end = std::min(front.end, std::max(front.start + keep, now_ + fadeOut));
  entries_.push_back(front);
  base_ = front.end;
  baseUnits_ = 0;
  blipEnd_ = front.end;
}

float SquareWave::sampleOf(const Scheduled& entry) {
  const double rate = settings_.sampleRate;
  const double dt = entry.frequency / rate;
  if (now_ == entry.start) phase_ = 0.25;  // start on a plateau, not on an edge
  double wave = 0.0;
  if (entry.frequency <= 0 || dt >= 0.5) {
    wave = 0.0;  // silence, or a pitch that these samples cannot carry
  } else if (dt > 0.25) {
    // Above a quarter of the sample rate only the fundamental of a square
    // wave fits below the Nyquist frequency.
    wave = std::sin(2.0 * std::numbers::pi * (phase_ - 0.25));
  } else {
    wave = phase_ < 0.5 ? 1.0 : -1.0;
    wave += polyBlep(phase_, dt);
    wave -= polyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
  }
  phase_ += dt;
  phase_ -= std::floor(phase_);

  double in = (static_cast<double>(now_ - entry.start) + 0.5) / fadeSamples_;
  double out = (static_cast<double>(entry.end - now_) - 0.5) / fadeSamples_;
  double envelope = std::clamp(std::min(in, out), 0.0, 1.0);
  double v = std::clamp(wave, -1.0, 1.0) * envelope * settings_.volume * gain_;
  return static_cast<float>(v);
}

void SquareWave::render(float* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i, ++now_) {
    while (!entries_.empty() && entries_.front().end <= now_) entries_.pop_front();
    const bool sounding = !entries_.empty() && entries_.front().start <= now_;
    if (gain_ != gainTarget_) {
      // In silence the new level is taken at once; under a tone, eased to.
      const double step = sounding ? 1.0 / fadeSamples_ : 1.0;
      gain_ = gain_ < gainTarget_ ? std::min(gainTarget_, gain_ + step)
                                  : std::max(gainTarget_, gain_ - step);
    }
    out[i] = sounding ? sampleOf(entries_.front()) : 0.0f;
  }
  while (!entries_.empty() && entries_.front().end <= now_) entries_.pop_front();
}

}  // namespace backends::window
