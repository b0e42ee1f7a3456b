/*
 * Draws the options screen over a picture filled with one marker colour and reads the pixels back.
 * What changed shows where drawOptions wrote, and the cyan bar shows which line is lit. The tests
 * hold this against the rectangle drawOptions returns and against optionsLineAt, which turns a
 * point back into a line number, so that a tap finds the line the player sees.
 */
#include "backends/window/options_drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace backends::window {
namespace {

// Must differ from each colour the screen draws, or a drawn pixel would pass for an untouched one.
constexpr std::uint32_t kMark = 0x123456;  // the game's picture underneath
constexpr std::uint32_t kCyan = 0x55FFFF;

platform::Picture marked(int w) {
  return platform::Picture{w, 200,
                           std::vector<std::uint32_t>(static_cast<std::size_t>(w) * 200, kMark)};
}

// Pixels are stored row by row, and there is no bounds check: callers keep x and y inside the
// picture.
std::uint32_t at(const platform::Picture& p, int x, int y) {
  return p.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
               static_cast<std::size_t>(x)];
}

int cyanRowsAt(const platform::Picture& p, int x) {
  int n = 0;
  for (int y = 0; y < p.height; ++y) n += at(p, x, y) == kCyan ? 1 : 0;
  return n;
}

TEST(OptionsDrawing, DrawsOnlyInsideTheBoxItReportsAndLightsTheChosenLine) {
  OptionsScreen options({}, OptionsHost::Window);
  options.apply(OptionsInput::Down);
  options.apply(OptionsInput::Down);
  platform::Picture p = marked(320);
  const platform::PictureRect box = drawOptions(p, options);
  ASSERT_FALSE(box.empty());
  int changed = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      // The right and bottom edges are exclusive, which makes the box's area exactly w * h pixels.
      const bool inside = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
      if (!inside) {
        ASSERT_EQ(at(p, x, y), kMark) << "drawn outside its box at " << x << "," << y;
      }
      changed += at(p, x, y) != kMark ? 1 : 0;
    }
  }
  // Equal counts mean that every pixel in the box was painted over.
  EXPECT_EQ(changed, box.w * box.h) << "the box lets the game show through";
  // The lit bar: one line's height of cyan, at the line a tap there finds.
  EXPECT_EQ(cyanRowsAt(p, 13), 8);
  int barY = 0;
  while (at(p, 13, barY) != kCyan) ++barY;
  EXPECT_EQ(optionsLineAt(options, 320, 13, barY + 4), 2);
}

TEST(OptionsDrawing, ATapFindsEachLineWhereItIsDrawn) {
  OptionsScreen options({}, OptionsHost::Window);
  const int count = static_cast<int>(options.lines().size());
  for (int line = 0; line < count; ++line) {
    while (options.selected() != line) options.apply(OptionsInput::Down);
    platform::Picture p = marked(320);
    drawOptions(p, options);
    for (int y = 0; y < p.height; ++y) {
      const bool lit = at(p, 13, y) == kCyan;
      // Checked both ways: a lit row must give this line and an unlit row must not, so neither a
      // gap nor an overlap between lines gets through.
      if (lit) {
        EXPECT_EQ(optionsLineAt(options, 320, 13, y), line) << "row " << y;
        // The wide picture doubles only the columns: x 13 becomes 26, while y stays.
        EXPECT_EQ(optionsLineAt(options, 640, 26, y), line) << "row " << y << ", 640 wide";
      } else {
        EXPECT_NE(optionsLineAt(options, 320, 13, y), line) << "row " << y;
      }
    }
  }
  EXPECT_EQ(optionsLineAt(options, 320, 2, 60), -1) << "left of the box";
  EXPECT_EQ(optionsLineAt(options, 320, 100, 5), -1) << "on the title";
  EXPECT_EQ(optionsLineAt(options, 320, 100, 199), -1) << "below the lines";
}

TEST(OptionsDrawing, TheTextScreensPictureGetsTheSameDrawingTwiceAsWide) {
  const OptionsScreen options({}, OptionsHost::Window);
  platform::Picture narrow = marked(320);
  platform::Picture wide = marked(640);
  drawOptions(narrow, options);
  const platform::PictureRect box = drawOptions(wide, options);
  // Drawing narrow again is harmless to the comparison below, as the same options paint the same
  // box over the first one.
  EXPECT_EQ(box.w, 2 * drawOptions(narrow, options).w);
  // Each narrow column fills two wide ones: columns 26 and 27 must both match column 13.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(at(wide, x, y), at(narrow, x / 2, y)) << x << "," << y;
}

TEST(OptionsDrawing, AwaitingAKeyAndARefusalShowOnTheScreen) {
  OptionsScreen options({}, OptionsHost::Window);
  while (options.lines()[static_cast<std::size_t>(options.selected())].item != OptionsItem::Key)
    options.apply(OptionsInput::Down);
  platform::Picture before = marked(320);
  drawOptions(before, options);
  options.apply(OptionsInput::Enter);
  platform::Picture awaiting = marked(320);
  drawOptions(awaiting, options);
  // F12 is kept for screenshots, so the binding is refused and the refusal has to change the
  // picture.
  options.bindKey("F12");
  platform::Picture refused = marked(320);
  drawOptions(refused, options);
  EXPECT_NE(before.rgb, awaiting.rgb);
  EXPECT_NE(awaiting.rgb, refused.rgb);
}

TEST(OptionsDrawing, APictureTooSmallIsLeftAlone) {
  const OptionsScreen options({}, OptionsHost::Window);
  // An empty picture, one of only 100 rows, and one of the right size holding 10 pixels where 320
  // x 200 needs 64000. The last shows that the pixel count is checked as well as the width and
  // height.
  for (platform::Picture p : {platform::Picture{}, platform::Picture{320, 100, {}},
                              platform::Picture{320, 200, std::vector<std::uint32_t>(10, 0)}}) {
    const auto copy = p.rgb;
    EXPECT_TRUE(drawOptions(p, options).empty());
    EXPECT_EQ(p.rgb, copy);
  }
}

}  // namespace
}  // namespace backends::window
