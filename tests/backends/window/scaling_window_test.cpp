#include <gtest/gtest.h>

#include <set>
#include <string>

#include "backends/window/sdl_backend.h"
#include "dummy_drivers.h"
#include "platform/colours.h"
#include "platform/screen.h"
#include "tests/support/picture_pixels.h"

namespace backends::window {
namespace {

using testing_support::at;
using testing_support::hex;

// The window as each `scaling` draws it, on the dummy driver's renderer.
platform::Picture shownWith(app::settings::Scaling scaling, const platform::Screen& screen,
                            int scale = 3) {
  testing::useDummyDrivers();
  WindowOptions options;
  options.scale = scale;  // 320 x 240 times this
  options.settings.scaling = scaling;
  std::string error;
  auto backend = SdlBackend::open(options, error);
  EXPECT_NE(backend, nullptr) << error;
  if (!backend) return {};
  backend->present(screen);
  return backend->readWindow();
}

platform::Screen stripes() {
  platform::Screen s;
  s.enterGraphics();
  s.setBackground(1);
  for (int y = 0; y < 200; y += 2) s.line(0, y, 319, y, 3);  // white every other row
  s.line(10, 0, 10, 199, 2);                                 // one magenta column
  return s;
}

TEST(ScalingWindow, IntegerShowsWholeSquarePixelsBetweenBars) {
  const platform::Picture shown = shownWith(app::settings::Scaling::Integer, stripes());
  ASSERT_EQ(shown.width, 960);
  ASSERT_EQ(shown.height, 720);
  // 960 x 600 from y = 60: every screen row is exactly three window rows.
  for (int y : {0, 59, 660, 719}) EXPECT_EQ(at(shown, 480, y), 0u) << "bar at row " << y;
  for (int row = 0; row < 200; ++row) {
    const std::uint32_t want = row % 2 == 0 ? platform::pixelRgb(3, 1) : platform::backgroundRgb(1);
    for (int k = 0; k < 3; ++k) {
      ASSERT_EQ(at(shown, 480, 60 + 3 * row + k), want) << "screen row " << row << " part " << k;
    }
  }
  for (int x = 30; x < 33; ++x)
    EXPECT_EQ(at(shown, x, 400), platform::pixelRgb(2, 1)) << "column " << x;
  EXPECT_NE(at(shown, 29, 400), platform::pixelRgb(2, 1));
  EXPECT_NE(at(shown, 33, 400), platform::pixelRgb(2, 1));
}

// No whole multiple of the 640x400 text screen fits a 320x240 window: its
// middle shows, cut to the window, and nothing is drawn outside it.
TEST(ScalingWindow, IntegerWithNoWholeMultipleThatFitsShowsTheMiddle) {
  platform::Screen text;
  text.locate(13, 38);
  text.write("ABCDEF");
  const platform::Picture shown = shownWith(app::settings::Scaling::Integer, text, 1);
  ASSERT_EQ(shown.width, 320);
  ASSERT_EQ(shown.height, 240);
  const std::set<std::uint32_t> colours(shown.rgb.begin(), shown.rgb.end());
  EXPECT_GT(colours.size(), 1u) << "the text does not show";
}

TEST(ScalingWindow, NearestFillsTheBoxWithTheGamesColoursOnly) {
  const platform::Picture shown = shownWith(app::settings::Scaling::Nearest, stripes());
  ASSERT_EQ(shown.width, 960);
  const std::set<std::uint32_t> allowed{platform::pixelRgb(3, 1), platform::pixelRgb(2, 1),
                                        platform::backgroundRgb(1)};
  std::set<std::uint32_t> seen(shown.rgb.begin(), shown.rgb.end());
  EXPECT_EQ(seen, allowed) << "a smoothed colour or a bar in the 4:3 box";
  // Sharp smooths its last step: it shows colours between the stripes.
  const platform::Picture sharp = shownWith(app::settings::Scaling::Sharp, stripes());
  std::set<std::uint32_t> sharpSeen(sharp.rgb.begin(), sharp.rgb.end());
  EXPECT_GT(sharpSeen.size(), allowed.size());
}

}  // namespace
}  // namespace backends::window
