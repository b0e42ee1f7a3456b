#pragma once

#include <array>

namespace content {

// What the difficulty level does to the robots; levels above 5 play as 5.
struct LevelSettings {
  int robotSpeed;
  bool robotChase;
  bool robotLaser;
  int laserRange;
};

inline constexpr std::array<LevelSettings, 5> kLevelTable{{
    {1, false, false, 0},
    {1, true, false, 0},
    {1, false, true, 60},
    {2, true, false, 0},
    {2, true, true, 80},
}};

inline const LevelSettings& levelSettings(int level) {
  int row = level < 1 ? 1 : (level > 5 ? 5 : level);
  return kLevelTable[row - 1];
}

}  // namespace content
