/*
 * Reads a screen back as a set of lit coordinates, so that a drawing can be compared as a whole
 * and printed.
 */
#pragma once

#include <set>
#include <string>
#include <utility>

#include "platform/screen.h"

// What is lit on the graphics screen, for the drawing tests.
namespace testing_support {

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

inline PixelSet litPixels(const platform::Screen& screen) {
  PixelSet lit;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      // Colours 1 and 3 count alike: the set keeps position only.
      if (screen.readPixel(x, y) != 0) lit.insert({x, y});
    }
  }
  return lit;
}

inline std::string describe(const PixelSet& pixels) {
  std::string out;
  // Pairs sort by x first, so (0,5) is printed before (1,0).
  for (const auto& [x, y] : pixels) out += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  return out;
}

inline platform::Screen graphicsScreen() {
  platform::Screen screen;
  screen.enterGraphics();
  return screen;
}

}  // namespace testing_support
