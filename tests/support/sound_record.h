#pragma once

#include <functional>
#include <vector>

#include "platform/sound.h"

namespace testing_support {

// Everything the speaker was told, in order: queue entries and stops.
struct SoundRecord final : platform::SoundLog {
  struct Call {
    double t = 0;
    bool stop = false;
    platform::SoundEntry entry;
  };
  std::vector<Call> calls;
  std::function<void()> onStop;  // runs at every stop, with the screen as it is then

  void entry(double t, const platform::SoundEntry& e) override { calls.push_back({t, false, e}); }
  void stopped(double t) override {
    calls.push_back({t, true, {}});
    if (onStop) onStop();
  }
  int tonesAt(int hz) const {
    int n = 0;
    for (const Call& c : calls) n += !c.stop && c.entry.frequency == hz;
    return n;
  }
  int stops() const {
    int n = 0;
    for (const Call& c : calls) n += c.stop;
    return n;
  }
};

}  // namespace testing_support
