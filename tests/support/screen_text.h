#pragma once

#include <cstdint>
#include <string>

#include "platform/font8x8.h"
#include "platform/screen.h"

namespace testing_support {

// The character shown in a cell of the 40-column grid, found by matching its
// 8x8 pixels against the glyph table ('?' when no glyph matches).
inline char cellChar(const platform::Screen& screen, int row, int column) {
  const int x0 = (column - 1) * 8;
  const int y0 = (row - 1) * 8;
  for (int c = 0; c < 256; ++c) {
    const auto& g = platform::glyph(static_cast<std::uint8_t>(c));
    bool same = true;
    for (int y = 0; y < 8 && same; ++y) {
      for (int x = 0; x < 8 && same; ++x) {
        const bool on = (g[static_cast<std::size_t>(y)] >> (7 - x)) & 1;
        same = screen.readPixel(x0 + x, y0 + y) == (on ? 3 : 0);
      }
    }
    // Space and NUL share a blank glyph; report the space.
    if (same) return c == 0 ? ' ' : static_cast<char>(c);
  }
  return '?';
}

inline std::string cellText(const platform::Screen& screen, int row, int column, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += cellChar(screen, row, column + i);
  return text;
}

// The characters of a row of the text screen's shown page.
inline std::string textRow(const platform::Screen& screen, int row, int column, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += static_cast<char>(screen.textCell(screen.shownPage(), row, column + i));
  }
  return text;
}

// The cells of one row of a text page, as bytes.
inline std::string pageRow(const platform::Screen& screen, int page, int row) {
  std::string out;
  for (int column = 1; column <= platform::kTextColumns; ++column) {
    out += static_cast<char>(screen.textCell(page, row, column));
  }
  return out;
}

}  // namespace testing_support
