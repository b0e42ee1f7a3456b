#pragma once

#include <array>
#include <string>

// The five best scores and their names, best first.

namespace scores {

inline constexpr int kPlaces = 5;

struct HighScores {
  std::array<std::string, kPlaces> names;
  std::array<long, kPlaces> values{};
  // Places count from 1.
  std::string& hiName(int place) { return names[static_cast<std::size_t>(place - 1)]; }
  long& hiScore(int place) { return values[static_cast<std::size_t>(place - 1)]; }
  const std::string& hiName(int place) const { return names[static_cast<std::size_t>(place - 1)]; }
  long hiScore(int place) const { return values[static_cast<std::size_t>(place - 1)]; }
  bool operator==(const HighScores&) const = default;
};

}  // namespace scores
