/*
 * Checks pixel by pixel what the overlay draws, then where a scaled picture lands in the window.
 * The drawing tests start from an all-zero picture, so whatever lit() finds afterwards was put
 * there by the overlay. Positions are compared whole, as sets of pixels or as boxes, so a stray
 * pixel fails as surely as a missing one.
 */
#include "backends/window/overlay.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "backends/window/scaling_mode.h"

namespace backends::window {
namespace {

platform::Picture blank(int w, int h) {
  return platform::Picture{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0)};
}

// Pixels are stored row by row. One drawn in 0 counts as unlit, so black parts of an overlay do
// not show up here.
std::set<std::pair<int, int>> lit(const platform::Picture& p) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.rgb[static_cast<std::size_t>(y) * p.width + x] != 0) out.insert({x, y});
  return out;
}

TEST(Overlay, TheCursorIsTheBottomTwoRowsOfItsCell) {
  struct Case {
    int width;  // 320: the graphics grid, 640: the text screen
    CursorCell cell;
    int x, y;  // the cell's top-left pixel; -1: nothing drawn
    std::uint32_t colour;
  };
  // Rows and columns count from 1 in cells of 8 by 8: row 15, column 20 starts at x = 19 * 8 =
  // 152, y = 14 * 8 = 112. Column 41 is off the 320 grid but on the 640 one.
  const Case cases[] = {
      {320, {15, 20}, 152, 112, 0xFFFFFF}, {320, {1, 1}, 0, 0, 0xFFFFFF},
      {320, {25, 40}, 312, 192, 0xFFFFFF}, {640, {25, 80}, 632, 192, 0xAAAAAA},
      {640, {3, 41}, 320, 16, 0xAAAAAA},   {320, {26, 1}, -1, -1, 0},
      {320, {1, 41}, -1, -1, 0},           {320, {0, 5}, -1, -1, 0},
  };
  for (const Case& c : cases) {
    platform::Picture p = blank(c.width, 200);
    drawCursor(p, c.cell);
    std::set<std::pair<int, int>> expected;
    if (c.x >= 0) {
      for (int y = c.y + 6; y <= c.y + 7; ++y)
        for (int x = c.x; x < c.x + 8; ++x) expected.insert({x, y});
    }
    EXPECT_EQ(lit(p), expected) << "row " << c.cell.row << " column " << c.cell.column;
    if (c.x >= 0) {
      EXPECT_EQ(p.rgb[(c.y + 7) * c.width + c.x], c.colour);
    }
  }
}

TEST(Overlay, TheCursorBlinksSixteenFramesOnAndSixteenOff) {
  const double frame = 1000.0 / 60;
  for (int f = 0; f < 96; ++f) {
    // Sampling mid-frame keeps rounding at a frame's edge from flipping the answer: frame 15 is
    // asked at 258.3 ms (on), frame 16 at 275 ms (off).
    EXPECT_EQ(cursorShowsAt((f + 0.5) * frame), (f / 16) % 2 == 0) << "frame " << f;
  }
}

TEST(Overlay, PausedShowsInTheMiddleAndLeavesTheGamesPictureAlone) {
  for (int width : {320, 640}) {
    const platform::Picture game = blank(width, 200);
    const platform::Picture shown = withOverlay(game, std::nullopt, true);
    EXPECT_EQ(lit(game).size(), 0u) << "the game's own picture changed";
    const auto px = lit(shown);
    ASSERT_FALSE(px.empty());
    int minX = width, maxX = 0, minY = 200, maxY = 0;
    for (auto [x, y] : px) {
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    // Centred means equal margins: columns 120 to 199 of 320 would add up to 319.
    EXPECT_EQ(minX + maxX, width - 1) << "centred across";
    EXPECT_EQ(minY + maxY, 199) << "centred down";
    EXPECT_LT(maxX - minX, 80);
  }
  platform::Picture empty;
  drawPausedNotice(empty);  // no picture yet: nothing to draw on, and no fault
  drawCursor(empty, {1, 1});
  EXPECT_TRUE(empty.rgb.empty());
}

TEST(ScalingMode, EachModePlacesThePictureItsWay) {
  struct Case {
    Scaling scaling;
    int outW, outH, picW, picH;
    Box box;
  };
  // Integer picks whole factors for each axis: 640x200 in 960x720 goes 1 across and 2 down,
  // leaving (960 - 640) / 2 = 160 at the side. The factor stays at 1 in a window too small, so the
  // offsets turn negative.
  const Case cases[] = {
      {Scaling::Sharp, 960, 720, 320, 200, {0, 0, 960, 720}},
      {Scaling::Nearest, 1280, 1024, 320, 200, {0, 32, 1280, 960}},
      {Scaling::Integer, 960, 720, 320, 200, {0, 60, 960, 600}},
      {Scaling::Integer, 1280, 1024, 320, 200, {0, 112, 1280, 800}},
      {Scaling::Integer, 960, 720, 640, 200, {160, 160, 640, 400}},
      {Scaling::Integer, 1920, 1080, 640, 200, {320, 140, 1280, 800}},
      {Scaling::Integer, 300, 150, 320, 200, {-10, -25, 320, 200}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(boxForScaling(c.scaling, c.outW, c.outH, c.picW, c.picH), c.box)
        << app::settings::scalingName(c.scaling) << " " << c.outW << "x" << c.outH << " for "
        << c.picW << "x" << c.picH;
  }
}

}  // namespace
}  // namespace backends::window
