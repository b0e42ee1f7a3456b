#include <gtest/gtest.h>

#include <string>

#include "backends/window/key_strip.h"
#include "backends/window/strip_drawing.h"
#include "platform/changed_area.h"
#include "platform/colours.h"
#include "platform/picture.h"
#include "tests/support/picture_pixels.h"

namespace backends::window {
namespace {

using platform::Awaiting;
using platform::PictureRect;

bool meet(const PictureRect& a, const PictureRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const PictureRect& inner, const PictureRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

std::string show(const PictureRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h);
}

// The strip lies on the picture, its keys apart from each other, and clear
// of what the wait itself shows.
TEST(StripDrawing, TheStripStaysClearOfWhatEachWaitShows) {
  struct Case {
    const char* what;
    Awaiting awaiting;
    bool picker;
    int width;
    PictureRect clear;  // the part of the picture the wait shows
  };
  const Case cases[] = {
      // "Press any key to Continue..." at row 25, columns 26 to 53 of the text screen.
      {"press any key", Awaiting::AnyKey, false, 640, {200, 192, 224, 8}},
      // The menu's box.
      {"menu", Awaiting::Menu, false, 320, {53, 146, 206, 53}},
      {"code picker", Awaiting::Menu, true, 320, {53, 146, 206, 53}},
      // The question on row 12 down to the hint on row 23.
      {"level question", Awaiting::LevelQuestion, false, 320, {0, 88, 320, 96}},
      // The status line, row 25.
      {"play", Awaiting::Play, false, 320, {0, 192, 320, 8}},
      // "High Score !!" on row 10 down to the name on row 15.
      {"name entry", Awaiting::NameEntry, false, 320, {0, 72, 320, 48}},
  };
  for (const Case& c : cases) {
    KeyStrip strip;
    strip.awaiting(Awaiting::Play == c.awaiting ? Awaiting::AnyKey : Awaiting::Play);
    strip.awaiting(c.awaiting);
    if (c.picker) {
      strip.select(strip.keys().size() - 1);  // Code
      strip.type();
      ASSERT_TRUE(strip.pickerOpen());
    }
    const StripLayout layout = layOutStrip(strip, c.width, 200);
    ASSERT_EQ(layout.keys.size(), strip.keys().size()) << c.what;
    EXPECT_TRUE(inside(layout.area, {0, 0, c.width, 200})) << c.what << ": " << show(layout.area);
    EXPECT_FALSE(meet(layout.area, c.clear)) << c.what << ": " << show(layout.area);
    for (std::size_t i = 0; i < layout.keys.size(); ++i) {
      EXPECT_TRUE(inside(layout.keys[i], layout.area)) << c.what << " key " << i;
      for (std::size_t j = i + 1; j < layout.keys.size(); ++j)
        EXPECT_FALSE(meet(layout.keys[i], layout.keys[j])) << c.what << " keys " << i << ", " << j;
      const PictureRect& k = layout.keys[i];
      EXPECT_EQ(stripKeyAt(layout, k.x, k.y), i) << c.what;
      EXPECT_EQ(stripKeyAt(layout, k.x + k.w - 1, k.y + k.h - 1), i) << c.what;
    }
    EXPECT_EQ(stripKeyAt(layout, layout.area.x, layout.area.y), std::nullopt) << c.what;
  }
}

// Each key's name in the 8x8 font, black on cyan, the selected one on white,
// over a black band: nothing outside the band changes.
TEST(StripDrawing, KeysAreDrawnInTheGamesColoursOnTheirBand) {
  KeyStrip strip;
  strip.awaiting(Awaiting::LevelQuestion);
  strip.select(2);
  platform::Picture picture{320, 200, std::vector<std::uint32_t>(320 * 200, 0x123456)};
  const StripLayout layout = layOutStrip(strip, 320, 200);
  EXPECT_EQ(drawStrip(picture, strip, layout), layout.area);
  const std::uint32_t cyan = platform::pixelRgb(1, 0);
  const std::uint32_t white = platform::pixelRgb(3, 0);
  for (std::size_t i = 0; i < layout.keys.size(); ++i) {
    const PictureRect& k = layout.keys[i];
    EXPECT_EQ(testing_support::at(picture, k.x, k.y), i == 2 ? white : cyan) << "key " << i;
    int black = 0;  // the digit's pixels
    for (int y = k.y; y < k.y + k.h; ++y)
      for (int x = k.x; x < k.x + k.w; ++x) black += testing_support::at(picture, x, y) == 0;
    EXPECT_GT(black, 4) << "key " << i << " has no name drawn";
  }
  const PictureRect& a = layout.area;
  EXPECT_EQ(testing_support::at(picture, a.x, a.y), 0u) << "the band";
  EXPECT_EQ(testing_support::at(picture, a.x - 1, a.y), 0x123456u);
  EXPECT_EQ(testing_support::at(picture, a.x + a.w, a.y + a.h - 1), 0x123456u);
  EXPECT_EQ(testing_support::at(picture, a.x, a.y - 1), 0x123456u);

  strip.awaiting(Awaiting::Play);
  const StripLayout play = layOutStrip(strip, 320, 200);
  drawStrip(picture, strip, play);
  for (const PictureRect& k : play.keys)
    EXPECT_EQ(testing_support::at(picture, k.x, k.y), cyan) << "a key selected in play";
}

}  // namespace
}  // namespace backends::window
