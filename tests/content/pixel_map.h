#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/bit_block.h"
#include "platform/font8x8.h"
#include "platform/screen.h"

namespace content_test {

using namespace content;

// A picture typed as rows of characters: a digit is a colour, '.' is 0.
using PixelMap = std::vector<std::string_view>;

inline int mapColour(char c) {
  return c == '.' ? 0 : c - '0';
}

// Every pixel of the block against the map, naming the first that differs.
inline ::testing::AssertionResult blockMatches(const platform::BitBlock& block,
                                               const PixelMap& map) {
  const int height = static_cast<int>(map.size());
  const int width = static_cast<int>(map.front().size());
  if (block.width() != width || block.height != height) {
    return ::testing::AssertionFailure() << "block is " << block.width() << "x" << block.height
                                         << ", expected " << width << "x" << height;
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (block.pixel(x, y) != mapColour(map[y][x])) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << "," << y << ") is " << block.pixel(x, y) << ", expected "
               << mapColour(map[y][x]) << " (row " << y << " expected \"" << map[y] << "\")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The 8x8 cell at text row, column shows character c as the grid writes it.
inline ::testing::AssertionResult cellShows(const platform::Screen& screen, int row, int column,
                                            char c) {
  const auto& g = platform::glyph(static_cast<std::uint8_t>(c));
  for (int dy = 0; dy < 8; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      const int expected = (g[dy] >> (7 - dx)) & 1 ? 3 : 0;
      const int x = 8 * (column - 1) + dx;
      const int y = 8 * (row - 1) + dy;
      if (screen.readPixel(x, y) != expected) {
        return ::testing::AssertionFailure()
               << "cell row " << row << " column " << column << " should show '" << c
               << "': pixel (" << x << "," << y << ") is " << screen.readPixel(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace content_test
