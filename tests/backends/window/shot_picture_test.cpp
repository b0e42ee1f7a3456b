/*
 * Checks that aspectShot, which makes its picture without reading the window, gives pixel for
 * pixel what the window shows at the shot's size. Each case opens a backend with its scaling and
 * palette, resizes the window, presents a screen and perhaps lays the paused notice over it. The
 * window's pixels are then read back and compared with a shot made from the window's own
 * shownPicture and scaling. A second test covers pictures with no usable pixels.
 */
#include "backends/window/shot_picture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "backends/window/overlay.h"
#include "backends/window/palette.h"
#include "backends/window/sdl_backend.h"
#include "backends/window/sdl_window.h"
#include "dummy_drivers.h"
#include "platform/screen.h"
#include "tests/support/picture_pixels.h"

namespace backends::window {
namespace {

using testing_support::at;
using testing_support::hex;

platform::Screen graphicsScreen() {
  platform::Screen s;
  s.enterGraphics();
  s.setBackground(1);
  s.setPalette(1);
  s.filledBox(20, 50, 59, 99, 3);
  s.filledBox(200, 0, 319, 9, 2);
  s.line(100, 0, 100, 199, 1);
  // Stretched from 200 rows to 960, a row is 4.8 pixels high, so this one spans 724.8 to 729.6:
  // both its edges fall inside a pixel, where scaling modes can differ.
  s.line(0, 151, 319, 151, 3);
  return s;
}

// Full blocks in the first and last cells mark both corners of the picture, so a shift or a cut at
// either end changes pixels.
platform::Screen textScreen() {
  platform::Screen s;
  s.enterText(0, 0);
  s.locate(1, 1);
  s.write("\xDB HIGH SCORES");
  s.locate(25, 80);
  s.write("\xDB");
  return s;
}

struct Case {
  const char* what;
  app::settings::Scaling scaling;
  app::settings::Palette palette;
  bool text;
  bool paused;
};

// A window of 1280x960 shows exactly the aspect shot of what it shows.
TEST(ShotPicture, TheAspectShotIsTheWindowsOwnDrawingAtTwelveEightyByNineSixty) {
  using app::settings::Palette;
  using app::settings::Scaling;
  const Case cases[] = {
      {"sharp", Scaling::Sharp, Palette::Standard, false, false},
      {"integer", Scaling::Integer, Palette::Standard, false, false},
      {"nearest", Scaling::Nearest, Palette::Standard, false, false},
      {"sharp, text screen", Scaling::Sharp, Palette::Standard, true, false},
      {"integer, text screen", Scaling::Integer, Palette::Standard, true, false},
      {"sharp, amber, paused", Scaling::Sharp, Palette::Amber, false, true},
      {"nearest, alternate, paused", Scaling::Nearest, Palette::Alternate, false, true},
  };
  for (const Case& c : cases) {
    // Scaling and palette are handed over when the backend opens, so every case opens its own.
    testing::useDummyDrivers();
    WindowOptions options;
    options.scale = 2;
    options.settings.scaling = c.scaling;
    options.settings.palette = c.palette;
    std::string error;
    auto backend = SdlBackend::open(options, error);
    ASSERT_NE(backend, nullptr) << error;
    // Larger than the dummy display lets a window open.
    SDL_SetWindowSize(backend->window(), kAspectShotWidth, kAspectShotHeight);
    platform::Input input;
    // Lets the backend handle the resize before the screen is presented.
    backend->pump(input, platform::GameClock{});
    const platform::Screen screen = c.text ? textScreen() : graphicsScreen();
    backend->present(screen);
    if (c.paused) {
      // Set after present, with no second present: the notice has to reach both readWindow and
      // shownPicture from here.
      backend->gameWindow().setOverlay(
          [](platform::Picture& picture) { return drawPausedNotice(picture); });
    }
    const platform::Picture window = backend->readWindow();
    ASSERT_EQ(window.width, kAspectShotWidth) << c.what;
    ASSERT_EQ(window.height, kAspectShotHeight) << c.what;
    const Window& w = backend->gameWindow();
    const platform::Picture shot = aspectShot(w.shownPicture(), w.scaling());
    // The size checks are fatal because the loop below uses the shot's indices on the window's
    // pixels.
    ASSERT_EQ(shot.width, kAspectShotWidth) << c.what;
    ASSERT_EQ(shot.height, kAspectShotHeight) << c.what;
    std::size_t differ = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < shot.rgb.size(); ++i) {
      // The count goes up only on a mismatch, so first is set once, at the earliest one. The
      // message turns it into x and y: index 1281 in rows of 1280 is 1,1.
      if (shot.rgb[i] != window.rgb[i] && differ++ == 0) first = i;
    }
    EXPECT_EQ(differ, 0u) << c.what << ": first at " << first % kAspectShotWidth << ","
                          << first / kAspectShotWidth << ": shot " << hex(shot.rgb[first])
                          << ", window " << hex(window.rgb[first]);
    // The picture is really in it, in the palette, and the notice over it.
    const auto lit = std::count_if(shot.rgb.begin(), shot.rgb.end(), [](auto px) { return px; });
    // Two black pictures would match as well; any pixel that is not zero counts as lit.
    EXPECT_GT(lit, 3000) << c.what;
    if (c.paused) {
      // The notice's frame: picture row 90, window rows 432..436, white as
      // the palette shows it.
      EXPECT_EQ(hex(at(shot, 640, 434)), hex(paletteRgb(c.palette, 0xFFFFFF)))
          << c.what << ": the notice";
    }
  }
}

TEST(ShotPicture, NoPictureGivesNoShot) {
  EXPECT_EQ(aspectShot(platform::Picture{}, app::settings::Scaling::Sharp).width, 0);
  // Claims 320 x 200, which is 64000 pixels, but holds 10. The expected answer is an empty
  // picture, not one scaled from pixels that are not there.
  platform::Picture broken{320, 200, std::vector<std::uint32_t>(10, 0)};
  EXPECT_TRUE(aspectShot(broken, app::settings::Scaling::Sharp).rgb.empty());
}

}  // namespace
}  // namespace backends::window
