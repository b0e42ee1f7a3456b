#pragma once

#include <vector>

#include "platform/sound.h"

namespace frontend_test {

// Every queue entry and every stop the speaker got, with the game time.
class SoundRecord final : public platform::SoundLog {
 public:
  struct Item {
    double t;
    bool stop;
    platform::SoundEntry entry;
  };
  void entry(double t, const platform::SoundEntry& e) override { items.push_back({t, false, e}); }
  void stopped(double t) override { items.push_back({t, true, {}}); }
  std::vector<Item> items;
};

}  // namespace frontend_test
