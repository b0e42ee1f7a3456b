/*
 * Exercises the round trip of a picture block: figures are drawn on a Screen, captured into a
 * BitBlock of packed two-bit pixels, and placed again by Xor or InvertedCopy. Results are read
 * back pixel by pixel, or compared as whole pixel arrays and sets of lit pixels. Clipping at the
 * screen edges, the pen position and the changed area are checked along the way. The later tests
 * build blocks by hand to fix what happens with padding bits, missing bytes and impossible sizes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/bit_block.h"
#include "platform/screen.h"
#include "tests/support/screen_pixels.h"

namespace {

using platform::BitBlock;
using platform::PlaceMode;
using platform::Point;
using platform::Screen;
using testing_support::graphicsScreen;

// Rix standing, as the game's hero figure shows him.
const char* const kHero[12] = {
    "..333..", ".33333.", ".33333.", "..333..", "...3...", "3333333",
    "..333..", "..333..", "..333..", "..333..", "..3.3..", ".3...3.",
};

// A figure using all four values, so that no mode can pass by accident.
const char* const kMixed[3] = {
    "3210123",
    "0000000",
    "1.2.3.0",
};

// A dot and '0' both mean value 0; the dot just keeps the figures readable. Other characters must
// be digits 0 to 3.
int value(char c) {
  return c == '.' ? 0 : c - '0';
}

// Zeros are drawn too, so a figure overwrites what lies under it. The array must hold at least
// height strings, since their number is not checked.
void drawFigure(Screen& screen, int x, int y, const char* const* rows, int height) {
  for (int r = 0; r < height; ++r) {
    for (int c = 0; rows[r][c] != '\0'; ++c) screen.setPixel(x + c, y + r, value(rows[r][c]));
  }
}

// Every pixel gets a value from its position, so no two neighbours agree.
void fillPattern(Screen& screen) {
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x)
      screen.setPixel(x, y, (x * 7 + y * 3 + x / 5) % 4);
  }
}

// Pixels are packed from the high bits down, two bits each, and each row starts on a new byte.
// Seven pixels make 14 bits, hence two bytes with the last two bits as padding.
TEST(BitBlocks, CaptureStoresThePcForm) {
  Screen screen = graphicsScreen();
  drawFigure(screen, 1, 1, kMixed, 3);
  const BitBlock block = screen.capture(1, 1, 7, 3);
  EXPECT_EQ(block.widthBits, 14);
  EXPECT_EQ(block.height, 3);
  ASSERT_EQ(block.rowBytes(), 2);
  // 3 2 1 0 | 1 2 3 (pad) ; zeros ; 1 0 2 0 | 3 0 0 (pad)
  const std::vector<std::uint8_t> expected{0xE4, 0x6C, 0x00, 0x00, 0x48, 0xC0};
  EXPECT_EQ(block.bytes, expected);
}

TEST(BitBlocks, SizesOfTheGamesBlocks) {
  struct Case {
    int x1, y1, x2, y2;
    int widthBits, height, rowBytes;
  };
  // Both corners belong to the block, so columns 1 to 9 are 9 pixels, 18 bits, and round up to 3
  // bytes a row.
  const Case cases[] = {
      {1, 1, 7, 12, 14, 12, 2},  // Rix, robot, key
      {1, 1, 9, 12, 18, 12, 3},  // flattened and cyan Rix
      {1, 1, 15, 2, 30, 2, 4},   // the bar
      {7, 12, 1, 1, 14, 12, 2},  // corners in the other order
      {5, 5, 5, 5, 2, 1, 1},
  };
  for (const Case& c : cases) {
    const BitBlock block = graphicsScreen().capture(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(block.widthBits, c.widthBits) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    EXPECT_EQ(block.height, c.height);
    EXPECT_EQ(block.rowBytes(), c.rowBytes);
    EXPECT_EQ(block.bytes.size(), static_cast<std::size_t>(c.rowBytes * c.height));
    // blank takes its width in pixels while widthBits counts bits, hence the division by two. Both
    // ways of making a block must agree on its size.
    const BitBlock blank = BitBlock::blank(c.widthBits / 2, c.height);
    EXPECT_EQ(blank.widthBits, block.widthBits);
    EXPECT_EQ(blank.bytes.size(), block.bytes.size());
  }
}

TEST(BitBlocks, CaptureInAnyCornerOrderGivesTheSameBlock) {
  Screen screen = graphicsScreen();
  drawFigure(screen, 1, 1, kHero, 12);
  const BitBlock reference = screen.capture(1, 1, 7, 12);
  const BitBlock others[] = {screen.capture(7, 12, 1, 1), screen.capture(7, 1, 1, 12),
                             screen.capture(1, 12, 7, 1)};
  for (const BitBlock& other : others) {
    EXPECT_EQ(other.widthBits, reference.widthBits);
    EXPECT_EQ(other.height, reference.height);
    EXPECT_EQ(other.bytes, reference.bytes);
  }
  // The three comparisons above would also pass if all four captures were wrong in the same way,
  // so the reference is held against the drawing itself.
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(reference.pixel(x, y), value(kHero[y][x]))
          << "block pixel (" << x << "," << y << ")";
    }
  }
}

// The capture runs two columns and two rows past the corner at (319,199). The block keeps its full
// 4 by 4 size, and just its upper left quarter holds the 3s.
TEST(BitBlocks, PixelsOffTheScreenCaptureAsZero) {
  Screen screen = graphicsScreen();
  screen.filledBox(0, 0, 319, 199, 3);
  const BitBlock block = screen.capture(318, 198, 321, 201);
  ASSERT_EQ(block.width(), 4);
  ASSERT_EQ(block.height, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const int expected = (x < 2 && y < 2) ? 3 : 0;
      EXPECT_EQ(block.pixel(x, y), expected) << "block pixel (" << x << "," << y << ")";
    }
  }
}

TEST(BitBlocks, XorTwiceRestoresTheScreen) {
  Screen figures = graphicsScreen();
  drawFigure(figures, 1, 1, kHero, 12);
  drawFigure(figures, 10, 1, kMixed, 3);
  const BitBlock blocks[] = {figures.capture(1, 1, 7, 12), figures.capture(10, 1, 16, 3)};
  // The spots cover the inside, the edges and places wholly off the screen. With INT_MAX, adding a
  // column or row offset to the corner in plain int would overflow.
  const Point spots[] = {{0, 0},   {100, 80},          {313, 188},   {316, 195},
                         {-3, -2}, {INT_MAX, INT_MAX}, {INT_MIN, 50}};
  for (const BitBlock& block : blocks) {
    for (const Point& at : spots) {
      Screen screen = graphicsScreen();
      fillPattern(screen);
      const auto before = screen.pixels();
      screen.place(at.x, at.y, block, PlaceMode::Xor);
      // The pen moves to the requested corner as given, even when the block is clipped or not
      // visible at all.
      EXPECT_EQ(screen.pen(), at);
      screen.place(at.x, at.y, block, PlaceMode::Xor);
      EXPECT_TRUE(screen.pixels() == before) << "block at (" << at.x << "," << at.y << ")";
    }
  }
}

// Over a ground of 2 the block values 3, 2, 1, 0 must give 1, 0, 3, 2. A plain copy or an OR would
// give other values.
TEST(BitBlocks, XorCombinesScreenAndBlockValues) {
  Screen screen = graphicsScreen();
  drawFigure(screen, 0, 0, kMixed, 3);
  const BitBlock block = screen.capture(0, 0, 6, 2);
  // The block has to keep its own pixels: the screen it was taken from is wiped before the block
  // is placed.
  screen.clear();
  screen.filledBox(50, 60, 56, 62, 2);
  screen.place(50, 60, block, PlaceMode::Xor);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(screen.readPixel(50 + x, 60 + y), 2 ^ value(kMixed[y][x]))
          << "at (" << 50 + x << "," << 60 + y << ")";
    }
  }
  // The pixels just left of, right of and below the placed block were black and must stay so.
  EXPECT_EQ(screen.readPixel(49, 60), 0);
  EXPECT_EQ(screen.readPixel(57, 60), 0);
  EXPECT_EQ(screen.readPixel(50, 63), 0);
}

TEST(BitBlocks, InvertedCopyMakesTheNegativeWhateverWasUnder) {
  Screen screen = graphicsScreen();
  drawFigure(screen, 1, 1, kHero, 12);
  const BitBlock hero = screen.capture(1, 1, 7, 12);
  // Value 0 needs no box because the fresh screen is already black. Going over several grounds
  // shows that the old pixel plays no part in the result, unlike with Xor.
  for (int under : {0, 1, 3}) {
    Screen target = graphicsScreen();
    if (under != 0) target.filledBox(0, 0, 319, 199, under);
    target.place(1, 1, hero, PlaceMode::InvertedCopy);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(target.readPixel(1 + x, 1 + y), 3 - value(kHero[y][x]))
            << "over " << under << " at block pixel (" << x << "," << y << ")";
      }
    }
    EXPECT_EQ(target.readPixel(0, 1), under) << "left of the block";
    EXPECT_EQ(target.readPixel(8, 1), under) << "right of the block";
    EXPECT_EQ(target.readPixel(1, 13), under) << "below the block";
  }
}

// The negative turns the hero's 3s into 0 and his surroundings into 3. Xor over black then shows a
// lit 7 by 12 box with a dark figure, and a second Xor at the same spot cancels it.
TEST(BitBlocks, NegativeHeroPlacedByXorOverBlackShowsABoxThenVanishes) {
  Screen screen = graphicsScreen();
  drawFigure(screen, 1, 1, kHero, 12);
  const BitBlock hero = screen.capture(1, 1, 7, 12);
  screen.place(1, 1, hero, PlaceMode::InvertedCopy);
  const BitBlock negative = screen.capture(1, 1, 7, 12);
  screen.clear();
  screen.place(40, 60, negative, PlaceMode::Xor);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(screen.readPixel(40 + x, 60 + y), kHero[y][x] == '3' ? 0 : 3)
          << "block pixel (" << x << "," << y << ")";
    }
  }
  screen.place(40, 60, negative, PlaceMode::Xor);
  EXPECT_TRUE(testing_support::litPixels(screen).empty());
}

TEST(BitBlocks, PlacingPartlyOffTheScreenKeepsTheVisiblePart) {
  Screen source = graphicsScreen();
  // The block is filled with 1 because its inverse, 2, is still lit; a block of 3s would invert to
  // black and leave nothing to find.
  source.filledBox(0, 0, 9, 9, 1);
  const BitBlock block = source.capture(0, 0, 9, 9);
  struct Case {
    int x, y;
    int left, top, right, bottom;  // the part expected on the screen
  };
  // At (-4,-6) the first four columns and six rows of the 10 by 10 block fall away, which leaves
  // columns 0 to 5 and rows 0 to 3 on the screen.
  const Case cases[] = {
      {315, 195, 315, 195, 319, 199},
      {-4, -6, 0, 0, 5, 3},
      {-4, 190, 0, 190, 5, 199},
  };
  for (const Case& c : cases) {
    Screen screen = graphicsScreen();
    screen.place(c.x, c.y, block, PlaceMode::InvertedCopy);
    testing_support::PixelSet expected;
    for (int y = c.top; y <= c.bottom; ++y) {
      for (int x = c.left; x <= c.right; ++x) expected.insert({x, y});
    }
    EXPECT_EQ(testing_support::litPixels(screen), expected)
        << "block at (" << c.x << "," << c.y << ")";
  }
}

// Placing works on whole rows at a time; every pixel and every changed cell
// must still be what placing pixel by pixel gives, for blocks of every width
// round a multiple of 4 and 8, at every alignment, at and past every edge.
TEST(BitBlocks, PlacingMatchesPixelByPixel) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated. The arithmetic is
  // unsigned because it is meant to wrap.
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245U + 12345U;
    return static_cast<int>((seed >> 16) & 0x7fff);
  };
  // The width 333 exceeds the screen's 320, so at x = -8 that block is cut on the left and on the
  // right at once.
  const Point sizes[] = {{1, 1},  {3, 2},  {4, 3},  {7, 12},  {8, 9},  {9, 12},
                         {15, 2}, {16, 1}, {17, 4}, {40, 10}, {333, 3}};
  std::vector<Point> spots;
  for (int x : {-340, -40, -17, -9,  -8,  -7,  -1,  0,   1,   5,   7,
                8,    13,  100, 159, 300, 305, 312, 313, 318, 319, 320}) {
    for (int y : {-13, -1, 0, 95, 188, 196, 199, 200}) spots.push_back({x, y});
  }
  Screen patterned = graphicsScreen();
  fillPattern(patterned);
  // The copies made below inherit this cleared state, so the changed area of each one holds
  // nothing but the effect of its single place call.
  patterned.clearChanged();
  for (const Point& size : sizes) {
    BitBlock block = BitBlock::blank(size.x, size.y);
    // Random bytes, the padding bits after each row's last pixel included.
    for (auto& byte : block.bytes) byte = static_cast<std::uint8_t>(next());
    for (const PlaceMode mode : {PlaceMode::Xor, PlaceMode::InvertedCopy}) {
      for (const Point& at : spots) {
        Screen screen = patterned;
        auto expected = screen.pixels();
        platform::ChangedArea expectedChanges;
        // A new ChangedArea counts as wholly changed, so without this call the expected rectangles
        // would cover the full screen.
        expectedChanges.clear();
        for (int r = 0; r < block.height; ++r) {
          for (int c = 0; c < block.width(); ++c) {
            const int sx = at.x + c;
            const int sy = at.y + r;
            if (sx < 0 || sx >= platform::kScreenWidth || sy < 0 || sy >= platform::kScreenHeight)
              continue;
            auto& pixel = expected[static_cast<std::size_t>(sy * platform::kScreenWidth + sx)];
            const int now =
                mode == PlaceMode::Xor ? pixel ^ block.pixel(c, r) : 3 - block.pixel(c, r);
            // A write that leaves the value as it was must not mark its cell, for example an Xor
            // with 0 or an inverted 1 over a 2.
            if (now != pixel) expectedChanges.markPixel(sx, sy);
            pixel = static_cast<std::uint8_t>(now);
          }
        }
        screen.place(at.x, at.y, block, mode);
        const std::string where = std::to_string(size.x) + "x" + std::to_string(size.y) +
                                  (mode == PlaceMode::Xor ? " xor" : " inverted") + " at (" +
                                  std::to_string(at.x) + "," + std::to_string(at.y) + ")";
        EXPECT_TRUE(screen.pixels() == expected) << where;
        EXPECT_EQ(screen.changed().rects(320, 200), expectedChanges.rects(320, 200)) << where;
        EXPECT_EQ(screen.pen(), at) << where;
      }
    }
  }
}

// Three pixels use six bits, so the low two bits of each byte belong to no pixel. Column 13 must
// stay black although both bytes have those bits set.
TEST(BitBlocks, BitsAfterTheLastPixelOfARowAreIgnored) {
  BitBlock block = BitBlock::blank(3, 2);
  ASSERT_EQ(block.bytes.size(), 2u);
  block.bytes = {0x03, 0xFF};  // row 0: pixels 0 0 0 then padding 3; row 1: 3 3 3 then padding 3
  Screen screen = graphicsScreen();
  screen.place(10, 10, block, PlaceMode::Xor);
  const testing_support::PixelSet expected{{10, 11}, {11, 11}, {12, 11}};
  EXPECT_EQ(testing_support::litPixels(screen), expected)
      << testing_support::describe(testing_support::litPixels(screen));
}

// The claimed size needs 25 bytes a row for 300 rows, but there is one byte. Its four pixels are
// used, pixels beyond it read as 0, and a write beyond it is dropped without growing the vector.
TEST(BitBlocks, MalformedBlocksDoNotReachOutsideTheirBytes) {
  BitBlock shortBlock;
  shortBlock.widthBits = 200;
  shortBlock.height = 300;
  shortBlock.bytes = {0xFF};  // far fewer bytes than the size claims
  Screen screen = graphicsScreen();
  screen.place(0, 0, shortBlock, PlaceMode::Xor);
  EXPECT_EQ(screen.readPixel(0, 0), 3);
  EXPECT_EQ(screen.readPixel(3, 0), 3);
  EXPECT_EQ(screen.readPixel(4, 0), 0);
  EXPECT_EQ(shortBlock.pixel(50, 50), 0);
  shortBlock.setPixel(60, 60, 3);
  EXPECT_EQ(shortBlock.bytes.size(), 1u);
}

TEST(BitBlocks, BlockPixelAccessors) {
  BitBlock block = BitBlock::blank(9, 2);
  block.setPixel(0, 0, 3);
  block.setPixel(4, 0, 2);
  block.setPixel(8, 1, 1);
  block.setPixel(9, 1, 3);  // beyond the width
  block.setPixel(1, 0, 5);  // not a colour
  // Nine pixels take three bytes a row, so (4,0) opens byte 1 and (8,1) opens byte 5. The value 5
  // must be ignored, not masked: 5 & 3 would have made the first byte 0xD0.
  const std::vector<std::uint8_t> expected{0xC0, 0x80, 0x00, 0x00, 0x00, 0x40};
  EXPECT_EQ(block.bytes, expected);
  EXPECT_EQ(block.pixel(4, 0), 2);
  EXPECT_EQ(block.pixel(-1, 0), 0);
  EXPECT_EQ(block.pixel(0, 2), 0);
}

// The span between these corners does not fit in an int, so the size must be worked out in a wider
// type or refused before it is. The result is an empty block.
TEST(BitBlocks, OversizedCaptureIsRefusedNotAllocated) {
  const BitBlock block = graphicsScreen().capture(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(block.width(), 0);
  EXPECT_EQ(block.height, 0);
  EXPECT_TRUE(block.bytes.empty());
}

}  // namespace
