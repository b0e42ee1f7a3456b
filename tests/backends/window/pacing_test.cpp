#include "backends/window/pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace backends::window {
namespace {

TEST(Pacer, DeadlinesFollowGameTimeAndForgiveOnlyLongStalls) {
  struct Step {
    double gameMs;
    double realMs;  // when the game asks
    double deadline;
  };
  const std::vector<Step> steps{
      {25, 3, 25},     // early: sleep until 25
      {50, 26.9, 50},  // the last sleep overslept by 1.9 ms: still due at 50, not 51.9
      {75, 51, 75},    {100, 140, 100},  // 40 ms behind: caught up by running the next tick at once
      {125, 150, 125}, {150, 400, 400},  // 250 ms behind: the clock moves instead of a burst
      {175, 401, 425}, {200, 426, 450},
  };
  Pacer pacer;
  for (const Step& s : steps) {
    EXPECT_DOUBLE_EQ(pacer.deadline(s.gameMs, s.realMs), s.deadline)
        << "game " << s.gameMs << " real " << s.realMs;
  }
  EXPECT_DOUBLE_EQ(pacer.gameTimeAt(500), 250) << "game time runs on with real time";
}

}  // namespace
}  // namespace backends::window
