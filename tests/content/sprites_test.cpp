/*
 * Compares the blocks that buildSprites returns, pixel for pixel, with pictures typed as rows of
 * characters. The fixture sets up a fresh screen for each test, switches it to graphics and builds
 * the sprites on it. Most tests then read the finished blocks; the last one reads the screen
 * itself, because building the sprites leaves one figure behind there.
 */
#include "content/sprites.h"

#include <gtest/gtest.h>

#include <string>

#include "pixel_map.h"
#include "platform/screen.h"

namespace content {
namespace {

using content_test::blockMatches;
using content_test::mapColour;
using content_test::PixelMap;

const PixelMap kHero{
    "..333..", ".33333.", ".33333.", "..333..", "...3...", "3333333",
    "..333..", "..333..", "..333..", "..333..", "..3.3..", ".3...3.",
};
// Colour 3 and colour 0 of kHero swapped, so its first row "..333.." becomes "33...33" here.
const PixelMap kNegativeHero{
    "33...33", "3.....3", "3.....3", "33...33", "333.333", ".......",
    "33...33", "33...33", "33...33", "33...33", "33.3.33", "3.333.3",
};
const PixelMap kRobot{
    ".......", ".......", ".33333.", ".33333.", "...3...", "3333333",
    ".32223.", ".32223.", ".33333.", "..333..", "..3.3..", ".33.33.",
};
const PixelMap kKey{
    ".......", ".......", "...1...", "..1.1..", ".1...1.", "..1.1..",
    "...1...", "...1...", "...111.", "...1...", "...111.", "...1...",
};
// The hero's shape in colour 1, with two blank columns on the right that make it 9 wide instead of
// 7.
const PixelMap kCyanHero{
    "..111....", ".11111...", ".11111...", "..111....", "...1.....", "1111111..",
    "..111....", "..111....", "..111....", "..111....", "..1.1....", ".1...1...",
};
const PixelMap kFlatHero{
    ".........", ".........", ".........", ".........", ".........", ".........",
    ".........", "...333...", "3.3.3.3.3", ".3333333.", "...3.3...", ".33...33.",
};
const PixelMap kBar{
    "333333333333333",
    "3.............3",
};

class SpritesTest : public ::testing::Test {
 protected:
  SpritesTest() {
    screen.enterGraphics();
    sprites = buildSprites(screen);
  }
  platform::Screen screen;
  Sprites sprites;
};

TEST_F(SpritesTest, EveryBlockHasTheFiguresPixels) {
  struct Case {
    const char* name;
    // A pointer to member lets one table pick blocks by field; sprites.*(c.block) applies it to
    // the fixture's own sprites.
    const platform::BitBlock Sprites::*block;
    const PixelMap* map;
  };
  const Case cases[] = {
      {"heroBlock", &Sprites::heroBlock, &kHero},
      {"robotBlock", &Sprites::robotBlock, &kRobot},
      {"keyBlock", &Sprites::keyBlock, &kKey},
      {"flatHeroBlock", &Sprites::flatHeroBlock, &kFlatHero},
      {"negativeHeroBlock", &Sprites::negativeHeroBlock, &kNegativeHero},
      {"barBlock", &Sprites::barBlock, &kBar},
      {"cyanHeroBlock", &Sprites::cyanHeroBlock, &kCyanHero},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(blockMatches(sprites.*(c.block), *c.map)) << c.name;
  }
}

TEST_F(SpritesTest, NegativeHeroIsTheExactNegativeOfTheHero) {
  const auto& hero = sprites.heroBlock;
  const auto& negative = sprites.negativeHeroBlock;
  // The loop takes its bounds from the hero, so a negative of another size must stop the test
  // before its pixels are read.
  ASSERT_EQ(negative.width(), hero.width());
  ASSERT_EQ(negative.height, hero.height);
  for (int y = 0; y < hero.height; ++y) {
    for (int x = 0; x < hero.width(); ++x) {
      EXPECT_EQ(negative.pixel(x, y), 3 - hero.pixel(x, y)) << "pixel (" << x << "," << y << ")";
    }
  }
}

// The key-touch rule needs the key's two bottom-centre pixels to show
// through a hero standing exactly over it.
TEST_F(SpritesTest, KeyFootShowsThroughTheHero) {
  // Row 11 of the hero is ".3...3.", lit only at columns 1 and 5, so columns 3 and 4 are clear
  // between his feet. The key's "...1..." gives colour 1 and then 0 there.
  EXPECT_EQ(sprites.keyBlock.pixel(3, 11), 1);
  EXPECT_EQ(sprites.keyBlock.pixel(4, 11), 0);
  EXPECT_EQ(sprites.heroBlock.pixel(3, 11), 0);
  EXPECT_EQ(sprites.heroBlock.pixel(4, 11), 0);
}

TEST_F(SpritesTest, CyanHeroIsLeftOnTheScreenAndNothingElse) {
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      // The figure's top left corner is at (1,1), so pixel (3,1) is looked up as row 0, column 2
      // of the map, which is colour 1. The range test comes first because the map has no entries
      // outside its 9 by 12 pixels.
      const bool inFigure = x >= 1 && x <= 9 && y >= 1 && y <= 12;
      const int expected = inFigure ? mapColour(kCyanHero[y - 1][x - 1]) : 0;
      ASSERT_EQ(screen.readPixel(x, y), expected) << "pixel (" << x << "," << y << ")";
    }
  }
}

}  // namespace
}  // namespace content
