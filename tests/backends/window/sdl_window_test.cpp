#include "backends/window/sdl_window.h"
#include "platform/colours.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "dummy_drivers.h"
#include "platform/screen.h"
#include "tests/support/picture_pixels.h"

namespace backends::window {
namespace {

using testing_support::at;
using testing_support::hex;

// A graphics screen with something of every colour on a blue background.
platform::Screen testScreen() {
  platform::Screen s;
  s.enterGraphics();
  s.setBackground(1);
  s.setPalette(1);
  s.filledBox(20, 50, 59, 99, 3);  // white block: 40 x 50 pixels
  s.filledBox(200, 0, 319, 9, 2);  // magenta band along the top right
  s.line(100, 0, 100, 199, 1);     // one cyan column
  s.line(0, 150, 319, 150, 3);     // one white row
  return s;
}

TEST(SdlWindow, ThePictureFillsTheWindowAtFourByThreeWithWholePixelColumns) {
  auto backend = testing::openDummy(3);
  ASSERT_NE(backend, nullptr);
  platform::Screen screen = testScreen();
  backend->present(screen);
  platform::Picture shown = backend->readWindow();
  ASSERT_EQ(shown.width, 960);
  ASSERT_EQ(shown.height, 720);

  const std::uint32_t blue = platform::backgroundRgb(1);
  const std::uint32_t cyan = platform::pixelRgb(1, 1);
  const std::uint32_t magenta = platform::pixelRgb(2, 1);
  const std::uint32_t white = platform::pixelRgb(3, 1);
  // Screen pixel (x, y) covers window columns 3x..3x+2 and rows 3.6y..3.6y+3.6.
  struct Probe {
    const char* what;
    int x;
    int y;
    std::uint32_t rgb;
  };
  const std::vector<Probe> probes{
      {"background, top left", 1, 1, blue},
      {"white block, middle", 120, 270, white},
      {"white block, first column", 60, 270, white},
      {"left of the white block", 59, 270, blue},
      {"white block, last column", 179, 270, white},
      {"right of the white block", 180, 270, blue},
      {"above the white block", 120, 177, blue},
      {"white block, first full row", 120, 181, white},
      {"white block, last full row", 120, 357, white},
      {"below the white block", 120, 362, blue},
      {"magenta band", 900, 10, magenta},
      {"cyan column, left edge", 300, 400, cyan},
      {"cyan column, right edge", 302, 400, cyan},
      {"left of the cyan column", 299, 400, blue},
      {"right of the cyan column", 303, 400, blue},
      {"white row, middle", 500, 541, white},
      {"background, bottom right", 959, 719, blue},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(hex(at(shown, p.x, p.y)), hex(p.rgb)) << p.what << " at " << p.x << "," << p.y;
  }
}

TEST(SdlWindow, AWideWindowShowsBarsBesideThePicture) {
  auto backend = testing::openDummy(2);
  ASSERT_NE(backend, nullptr);
  SDL_SetWindowSize(backend->window(), 1000, 600);
  platform::Input input;
  backend->pump(input, platform::GameClock{});
  platform::Screen screen = testScreen();
  backend->present(screen);
  platform::Picture shown = backend->readWindow();
  ASSERT_EQ(shown.width, 1000);
  ASSERT_EQ(shown.height, 600);
  // The box is 800 x 600 from x = 100; the bars are black.
  for (int y : {40, 300, 599}) {
    EXPECT_EQ(hex(at(shown, 99, y)), "000000") << "left bar, row " << y;
    EXPECT_EQ(hex(at(shown, 900, y)), "000000") << "right bar, row " << y;
    EXPECT_EQ(hex(at(shown, 101, y)), hex(platform::backgroundRgb(1)))
        << "picture's left edge, row " << y;
    EXPECT_EQ(hex(at(shown, 898, y)), hex(platform::backgroundRgb(1)))
        << "picture's right edge, row " << y;
  }
}

TEST(SdlWindow, TheTextScreenShowsItsEightyColumnsInTheSameBox) {
  auto backend = testing::openDummy(3);
  ASSERT_NE(backend, nullptr);
  platform::Screen screen;
  screen.enterText(0, 0);
  screen.locate(1, 1);
  screen.write("\xDB");  // a full block in the top left cell
  screen.locate(25, 80);
  screen.write("\xDB");  // and in the bottom right one
  backend->present(screen);
  platform::Picture shown = backend->readWindow();
  ASSERT_EQ(shown.width, 960);
  ASSERT_EQ(shown.height, 720);
  // A cell is 8 x 8 of 640 x 200: 12 x 28.8 window pixels.
  const std::string grey = hex(0xAAAAAA);
  EXPECT_EQ(hex(at(shown, 6, 14)), grey) << "top left cell";
  EXPECT_EQ(hex(at(shown, 953, 705)), grey) << "bottom right cell";
  EXPECT_EQ(hex(at(shown, 18, 14)), "000000") << "the cell beside it";
  EXPECT_EQ(hex(at(shown, 6, 44)), "000000") << "the cell below it";
}

TEST(SdlWindow, OpeningFailsPlainlyWithoutAVideoDevice) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto backend = SdlBackend::open(WindowOptions{}, error);
  EXPECT_EQ(backend, nullptr);
  // With a display named, the fault is the driver's and SDL's reason is given;
  // with none, the game says that it needs a desktop.
  auto named = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  const bool display = named("DISPLAY") || named("WAYLAND_DISPLAY");
  EXPECT_EQ(error.rfind(display ? "mopster: cannot open a window ("
                                : "mopster: the game needs a graphical desktop (",
                        0),
            0u)
      << error;
  EXPECT_NE(error.find("); --headless with --script runs scripted games without one"),
            std::string::npos)
      << error;
  // Nothing of the failed attempt is left behind to spoil the next one.
  EXPECT_NE(testing::openDummy(1), nullptr);
}

TEST(SdlWindow, WithoutAnAudioDeviceTheGamePlaysSilently) {
  testing::useDummyDrivers("no-such-driver");
  std::string error;
  WindowOptions options;
  options.scale = 1;
  std::vector<std::string> said;
  options.say = [&](const std::string& line) { said.push_back(line); };
  auto backend = SdlBackend::open(options, error);
  ASSERT_NE(backend, nullptr) << error;
  EXPECT_EQ(backend->audio(), nullptr);
  ASSERT_EQ(said.size(), 1U);
  EXPECT_EQ(said[0].rfind("no audio device (", 0), 0u) << said[0];
  EXPECT_NE(said[0].find("); playing silently"), std::string::npos) << said[0];

  auto withAudio = testing::openDummy(1);
  ASSERT_NE(withAudio, nullptr);
  EXPECT_NE(withAudio->audio(), nullptr);
}

}  // namespace
}  // namespace backends::window
