/*
 * Holds the display's state: modes, colours, cursor, pen and the single pixels and text cells.
 * Graphics and text keep separate memory, so entering one mode leaves the other's contents alone.
 * Each visible change raises the version and marks a changed area, the whole picture for modes,
 * pages and colours but one pixel for putPixel. Platform compares the version to decide whether to
 * present.
 */
#include "platform/screen.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::uint8_t kBlankCell = ' ';
constexpr Point kHomePen{160, 100};

}  // namespace

Screen::Screen() {
  for (auto& page : text_) page.fill(kBlankCell);
}

void Screen::enterGraphics() {
  mode_ = ScreenMode::Graphics;
  pixels_.fill(0);
  pen_ = kHomePen;
  cursorRow_ = 1;
  cursorColumn_ = 1;
  pastBottom_ = false;
  touchAll();
}

void Screen::enterText(int writePage, int shownPage) {
  mode_ = ScreenMode::Text;
  writePage_ = std::clamp(writePage, 0, kTextPages - 1);
  shownPage_ = std::clamp(shownPage, 0, kTextPages - 1);
  // Only the written page is blanked; a different shown page keeps its text on display.
  text_[static_cast<std::size_t>(writePage_)].fill(kBlankCell);
  cursorRow_ = 1;
  cursorColumn_ = 1;
  pastBottom_ = false;
  touchAll();
}

void Screen::showPage(int page) {
  // There are only two pages; asking for another one changes nothing.
  if (page < 0 || page >= kTextPages) return;
  shownPage_ = page;
  touchAll();
}

void Screen::leave() {
  mode_ = ScreenMode::Text;
  writePage_ = 0;
  shownPage_ = 0;
  // Both pages are blanked here, unlike in enterText and clear.
  for (auto& page : text_) page.fill(kBlankCell);
  cursorRow_ = 1;
  cursorColumn_ = 1;
  cursorVisible_ = true;
  pastBottom_ = false;
  touchAll();
}

void Screen::setBackground(int colour) {
  // Only the 16 standard colours exist; any other number is ignored.
  if (colour < 0 || colour > 15) return;
  background_ = colour;
  touchAll();
}

void Screen::setPalette(int palette) {
  palette_ = palette;
  touchAll();
}

void Screen::clear() {
  if (mode_ == ScreenMode::Graphics) {
    pixels_.fill(0);
    pen_ = kHomePen;
  } else {
    text_[static_cast<std::size_t>(writePage_)].fill(kBlankCell);
  }
  cursorRow_ = 1;
  cursorColumn_ = 1;
  pastBottom_ = false;
  touchAll();
}

int Screen::readPixel(int x, int y) const {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return -1;
  // Rows lie one after another: x 5, y 2 is at 2 * 320 + 5 = 645.
  return pixels_[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
}

void Screen::setPixel(int x, int y, int colour) {
  putPixel(x, y, colour);
  // The pen moves even when the pixel was clipped or its colour refused.
  pen_ = {x, y};
}

void Screen::putPixel(int x, int y, int colour) {
  // A colour outside 0..3 has no meaning on a four-colour screen: nothing is drawn.
  if (colour < 0 || colour > 3) return;
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  auto& pixel = pixels_[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
  // Redrawing a pixel in its own colour marks no area, yet the version still rises below.
  if (pixel != colour) {
    pixel = static_cast<std::uint8_t>(colour);
    changed_.markPixel(x, y);
  }
  touch();
}

void Screen::locate(int row, int column) {
  if (row != 0) cursorRow_ = std::clamp(row, 1, kRows);
  // The limit follows the mode: column 60 stays 60 in text but becomes 40 in graphics. Even
  // locate(0, 0) lets text be written again after it ran past the bottom.
  if (column != 0) cursorColumn_ = std::clamp(column, 1, columns());
  pastBottom_ = false;
}

std::uint8_t Screen::textCell(int page, int row, int column) const {
  if (page < 0 || page >= kTextPages || row < 1 || row > kRows || column < 1 ||
      column > kTextColumns) {
    return kBlankCell;
  }
  // Row and column count from 1, so row 2, column 3 is at 80 + 2 = 82.
  return text_[static_cast<std::size_t>(page)][static_cast<std::size_t>(row - 1) * kTextColumns +
                                               static_cast<std::size_t>(column - 1)];
}

}  // namespace platform
