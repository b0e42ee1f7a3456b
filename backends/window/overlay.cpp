/*
 * Draws a text cursor and a pause notice over a picture's RGB pixels. The two drawing functions
 * change the picture they are given and return the area they aimed at, or an empty one when they
 * draw nothing. withOverlay() works on a copy instead, leaving its source unmarked. All painting
 * goes through fill(), which clips to the picture.
 */
#include "backends/window/overlay.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/font8x8.h"
#include "platform/screen.h"

namespace backends::window {

namespace {

constexpr int kCell = 8;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLightGrey = 0xAAAAAA;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::string_view kPaused = "PAUSED";
constexpr std::string_view kHowToGoOn = "ANY KEY";  // a key, or a pad's button, goes on
constexpr int kLineGap = 8;  // on a 200-high picture each line fills a row of the 8x8 grid

// True when the pixel array matches the stated size; fill() indexes by width and height alone, so
// this must hold before drawing.
bool whole(const platform::Picture& p) {
  return p.width > 0 && p.height > 0 &&
         p.rgb.size() == static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
}

void fill(platform::Picture& p, int x1, int y1, int x2, int y2, std::uint32_t rgb) {
  for (int y = std::max(0, y1); y <= std::min(p.height - 1, y2); ++y)
    for (int x = std::max(0, x1); x <= std::min(p.width - 1, x2); ++x)
      p.rgb[static_cast<std::size_t>(y) * p.width + x] = rgb;
}

void text(platform::Picture& p, int x, int y, std::string_view s, std::uint32_t rgb) {
  for (char c : s) {
    const auto& rows = platform::glyph(static_cast<std::uint8_t>(c));
    for (int r = 0; r < kCell; ++r)
      for (int b = 0; b < kCell; ++b)
        if (rows[r] & (0x80 >> b)) fill(p, x + b, y + r, x + b, y + r, rgb);
    x += kCell;
  }
}

}  // namespace

bool cursorShowsAt(double wallMs) {
  // Shows for the first half of each period of two blink lengths. Negative times count as 0, where
  // the cursor shows.
  return std::fmod(std::max(0.0, wallMs), 2 * kCursorBlinkMs) < kCursorBlinkMs;
}

platform::PictureRect drawCursor(platform::Picture& picture, const CursorCell& cell) {
  if (!whole(picture)) return {};
  const int columns = picture.width / kCell;
  // Cells count from 1, and the column limit follows the width: 40 at 320 pixels, 80 at 640.
  if (cell.row < 1 || cell.row > platform::kRows || cell.column < 1 || cell.column > columns)
    return {};
  const int x = (cell.column - 1) * kCell;
  const int y = (cell.row - 1) * kCell;
  const std::uint32_t rgb = picture.width > platform::kScreenWidth ? kLightGrey : kWhite;
  // An underline on the cell's two lowest rows: row 1 covers picture rows 6 and 7.
  fill(picture, x, y + kCell - 2, x + kCell - 1, y + kCell - 1, rgb);
  return {x, y + kCell - 2, kCell, 2};
}

platform::PictureRect drawPausedNotice(platform::Picture& picture) {
  if (!whole(picture)) return {};
  const int textW = static_cast<int>(std::max(kPaused.size(), kHowToGoOn.size())) * kCell;
  const int textH = 2 * kCell + kLineGap;
  const int x = (picture.width - textW) / 2;
  const int y = (picture.height - textH) / 2;
  // Six pixels of margin, the outermost a white frame. On a 320x200 picture the text area is 56x24
  // at (132, 88), so the box runs from 126 to 193 across, 68 wide.
  fill(picture, x - 6, y - 6, x + textW + 5, y + textH + 5, kWhite);
  fill(picture, x - 5, y - 5, x + textW + 4, y + textH + 4, kBlack);
  const auto centred = [&](std::string_view line) {
    return (picture.width - static_cast<int>(line.size()) * kCell) / 2;
  };
  text(picture, centred(kPaused), y, kPaused, kWhite);
  text(picture, centred(kHowToGoOn), y + kCell + kLineGap, kHowToGoOn, kLightGrey);
  return {x - 6, y - 6, textW + 12, textH + 12};
}

platform::Picture withOverlay(const platform::Picture& picture, std::optional<CursorCell> cursor,
                              bool paused) {
  platform::Picture out = picture;
  if (cursor) drawCursor(out, *cursor);
  // Drawn last, so the notice covers a cursor beneath it.
  if (paused) drawPausedNotice(out);
  return out;
}

}  // namespace backends::window
