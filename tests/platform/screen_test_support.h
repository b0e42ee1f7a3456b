#pragma once

#include <set>
#include <string>
#include <utility>

#include "platform/screen.h"

// Small helpers the screen tests share: what is lit, and what a text row says.
namespace screen_test {

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

inline PixelSet litPixels(const platform::Screen& screen) {
  PixelSet lit;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      if (screen.readPixel(x, y) != 0) lit.insert({x, y});
    }
  }
  return lit;
}

inline std::string describe(const PixelSet& pixels) {
  std::string out;
  for (const auto& [x, y] : pixels) out += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  return out;
}

// The cells of one row of a text page, as bytes.
inline std::string textRow(const platform::Screen& screen, int page, int row) {
  std::string out;
  for (int column = 1; column <= platform::kTextColumns; ++column) {
    out += static_cast<char>(screen.textCell(page, row, column));
  }
  return out;
}

inline platform::Screen graphicsScreen() {
  platform::Screen screen;
  screen.enterGraphics();
  return screen;
}

}  // namespace screen_test
