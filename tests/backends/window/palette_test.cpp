#include "backends/window/palette.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "backends/window/overlay.h"
#include "backends/window/screen_picture.h"
#include "backends/window/sdl_window.h"
#include "dummy_drivers.h"
#include "platform/colours.h"
#include "platform/screen.h"
#include "tests/support/picture_pixels.h"

namespace backends::window {
namespace {

using testing_support::at;
using testing_support::hex;

constexpr Palette kAll[] = {Palette::Standard, Palette::Alternate, Palette::Green, Palette::Amber,
                            Palette::White};

std::string nameOf(Palette p) {
  return std::string(app::settings::paletteName(p));
}

int brightness(std::uint32_t rgb) {
  return (299 * static_cast<int>((rgb >> 16) & 0xFF) + 587 * static_cast<int>((rgb >> 8) & 0xFF) +
          114 * static_cast<int>(rgb & 0xFF)) /
         1000;
}

// A graphics screen with a band of each value over a blue background.
platform::Screen bands() {
  platform::Screen s;
  s.enterGraphics();
  s.setBackground(1);
  s.setPalette(1);
  s.filledBox(0, 0, 99, 49, 1);
  s.filledBox(100, 0, 199, 49, 2);
  s.filledBox(200, 0, 299, 49, 3);
  return s;
}

TEST(Palette, TheStandardPaletteShowsTheGamesOwnColours) {
  platform::Screen graphics = bands();
  platform::Screen text;
  text.enterText(0, 0);
  text.write("RIX");
  for (const platform::Screen* s : {&graphics, &text}) {
    const platform::Picture want = platform::render(*s);
    const platform::Picture got = renderInPalette(*s, Palette::Standard);
    EXPECT_EQ(got.width, want.width);
    EXPECT_TRUE(got.rgb == want.rgb);
  }
}

TEST(Palette, TheAlternateIsTheAdaptersOtherBrightSetOverTheSameBackground) {
  EXPECT_EQ(hex(palettePixelRgb(Palette::Alternate, 1, 1)), "55FF55");  // light green
  EXPECT_EQ(hex(palettePixelRgb(Palette::Alternate, 2, 1)), "FF5555");  // light red
  EXPECT_EQ(hex(palettePixelRgb(Palette::Alternate, 3, 1)), "FFFF55");  // yellow
  EXPECT_EQ(hex(palettePixelRgb(Palette::Alternate, 0, 1)), hex(platform::backgroundRgb(1)));
  // The text screen is not drawn in the graphics palette.
  EXPECT_EQ(hex(paletteRgb(Palette::Alternate, 0xAAAAAA)), "AAAAAA");
}

// The four colours of play stay four, and on a monochrome monitor they are
// four clearly different brightnesses in the game's order of brightness.
TEST(Palette, EveryPaletteKeepsTheFourColoursOfPlayApart) {
  for (Palette p : kAll) {
    std::vector<std::uint32_t> four;
    for (int v = 0; v < 4; ++v) four.push_back(palettePixelRgb(p, v, 0));
    EXPECT_EQ(std::set<std::uint32_t>(four.begin(), four.end()).size(), 4u) << nameOf(p);
    if (p == Palette::Standard || p == Palette::Alternate) continue;
    // Black, magenta, cyan, white: values 0, 2, 1, 3.
    const int order[] = {brightness(four[0]), brightness(four[2]), brightness(four[1]),
                         brightness(four[3])};
    EXPECT_EQ(order[0], 0) << nameOf(p);
    for (int i = 1; i < 4; ++i)
      EXPECT_GE(order[i] - order[i - 1], 40) << nameOf(p) << ": level " << i << " of " << order[i];
  }
}

TEST(Palette, MonochromePalettesShowEveryColourInTheirTintOnly) {
  const std::pair<Palette, std::uint32_t> tints[] = {
      {Palette::Green, 0x33FF33}, {Palette::Amber, 0xFFB000}, {Palette::White, 0xFFFFFF}};
  for (const auto& [p, tint] : tints) {
    EXPECT_EQ(hex(palettePixelRgb(p, 3, 0)), hex(tint)) << nameOf(p);
    for (int c = 0; c < 16; ++c) {
      // A share of the tint: the channels stand in the tint's proportions.
      const std::uint32_t rgb = paletteColours(p).colours[static_cast<std::size_t>(c)];
      const int g = static_cast<int>((rgb >> 8) & 0xFF);
      const int tg = static_cast<int>((tint >> 8) & 0xFF);
      const int r = static_cast<int>(rgb >> 16);
      const int tr = static_cast<int>(tint >> 16);
      EXPECT_NEAR(r * tg, g * tr, 255 * 2) << nameOf(p) << " colour " << c << " " << hex(rgb);
    }
  }
}

// The window converts only what changed; what it converts must be in the
// palette too, not only a whole new picture.
TEST(Palette, APartlyChangedPictureIsConvertedInThePalette) {
  for (Palette p : kAll) {
    platform::Screen s = bands();
    platform::Picture picture;
    updatePicture(picture, s, p);
    s.clearChanged();
    s.filledBox(10, 100, 29, 119, 2);
    s.setPixel(300, 150, 1);
    const auto rects = updatePicture(picture, s, p);
    EXPECT_FALSE(rects.empty());
    const platform::Picture want = renderInPalette(s, p);
    EXPECT_TRUE(picture.rgb == want.rgb) << nameOf(p);
    EXPECT_EQ(hex(at(picture, 15, 105)), hex(palettePixelRgb(p, 2, 1))) << nameOf(p);
  }
}

// The window shows what the overlay draws (in the standard colours) in the
// palette, by the pixels it changed: a palette may show a standard colour
// only as that colour itself.
TEST(Palette, APaletteShowsNoStandardColourAsAnother) {
  for (Palette p : kAll) {
    for (std::uint32_t shown : paletteColours(p).colours) {
      for (int c = 0; c < 16; ++c) {
        if (platform::backgroundRgb(c) == shown) {
          EXPECT_EQ(hex(paletteRgb(p, shown)), hex(shown)) << nameOf(p) << " colour " << c;
        }
      }
    }
  }
}

TEST(Palette, TheOverlayIsShownInThePalette) {
  auto backend = testing::openDummy(1);
  ASSERT_NE(backend, nullptr);
  backend->setPalette(Palette::Green);
  platform::Screen s = bands();
  backend->present(s);
  backend->gameWindow().setOverlay(
      [](platform::Picture& picture) { return drawPausedNotice(picture); });
  // The notice's white frame, and its black inside, at the scale of 1
  // (320x240: rows 1.2 window pixels tall).
  const platform::Picture shown = backend->readWindow();
  EXPECT_EQ(hex(at(shown, 160, 108)), hex(palettePixelRgb(Palette::Green, 3, 0))) << "the frame";
  EXPECT_EQ(hex(at(shown, 160, 112)), "000000") << "inside the frame";
  // Beside it the picture is as before.
  EXPECT_EQ(hex(at(shown, 50, 20)), hex(palettePixelRgb(Palette::Green, 1, 1)));
}

TEST(Palette, TheWindowShowsANewPaletteAtOnce) {
  auto backend = testing::openDummy(1);
  ASSERT_NE(backend, nullptr);
  const platform::Screen s = bands();
  backend->present(s);
  EXPECT_EQ(hex(at(backend->readWindow(), 250, 20)), "FFFFFF");
  backend->setPalette(Palette::Amber);
  const platform::Picture shown = backend->readWindow();
  EXPECT_EQ(hex(at(shown, 250, 20)), hex(palettePixelRgb(Palette::Amber, 3, 1)));
  EXPECT_EQ(hex(at(shown, 50, 20)), hex(palettePixelRgb(Palette::Amber, 1, 1)));
  EXPECT_EQ(hex(at(shown, 50, 150)), hex(palettePixelRgb(Palette::Amber, 0, 1)));
}

}  // namespace
}  // namespace backends::window
