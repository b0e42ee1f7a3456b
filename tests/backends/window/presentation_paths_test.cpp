#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "backends/window/sdl_window.h"
#include "dummy_drivers.h"
#include "platform/screen.h"
#include "tests/support/picture_pixels.h"

// The two ways of drawing the window (the CPU into the window's pixels, the
// renderer from a texture) on SDL's dummy driver, whose renderer is SDL's own
// software one: the same picture at every size, and a redraw of the changed
// pixels alone that leaves the window as a whole redraw would.
namespace backends::window {
namespace {

using testing_support::at;
using testing_support::hex;

struct WindowSize {
  int w;
  int h;
};

// Sizes with bars at the sides, at the top and bottom, none, odd ones and
// the smallest window.
const std::vector<WindowSize> kSizes{{640, 480}, {960, 720}, {1000, 600}, {700, 700},
                                     {333, 250}, {320, 240}, {1366, 768}, {1280, 960}};

platform::Screen graphicsScreen() {
  platform::Screen s;
  s.enterGraphics();
  s.setBackground(1);
  s.setPalette(1);
  s.filledBox(20, 50, 59, 99, 3);
  s.filledBox(200, 0, 319, 9, 2);
  s.line(100, 0, 100, 199, 1);
  s.line(0, 150, 319, 150, 3);
  s.line(0, 0, 319, 199, 2);  // every kind of edge along a diagonal
  s.setPixel(0, 199, 3);
  s.setPixel(319, 0, 1);
  return s;
}

platform::Screen textScreen() {
  platform::Screen s;
  s.enterText(0, 0);
  s.locate(1, 1);
  s.write("\xDB mopster \xDB");
  s.locate(25, 70);
  s.write("0123456789");
  return s;
}

// The backend on the dummy driver drawing one way, its window at `size`.
std::unique_ptr<SdlBackend> openDrawing(const char* path, WindowSize size) {
  setenv("MOPSTER_PRESENTER", path, 1);
  auto backend = testing::openDummy(2);
  unsetenv("MOPSTER_PRESENTER");
  if (!backend) return nullptr;
  SDL_SetWindowSize(backend->window(), size.w, size.h);
  platform::Input input;
  backend->pump(input, platform::GameClock{});
  return backend;
}

// Where two window pictures differ, for a failure message ("" when equal).
std::string difference(const platform::Picture& a, const platform::Picture& b) {
  if (a.width != b.width || a.height != b.height) {
    return "sizes " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
           std::to_string(b.width) + "x" + std::to_string(b.height);
  }
  std::size_t count = 0, first = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) {
    if (a.rgb[i] != b.rgb[i] && count++ == 0) first = i;
  }
  if (count == 0) return "";
  const int x = static_cast<int>(first % static_cast<std::size_t>(a.width));
  const int y = static_cast<int>(first / static_cast<std::size_t>(a.width));
  return std::to_string(count) + " pixels differ, the first at " + std::to_string(x) + "," +
         std::to_string(y) + ": " + hex(a.rgb[first]) + " against " + hex(b.rgb[first]);
}

TEST(PresentationPaths, BothWaysShowTheSamePictureAtEverySize) {
  const std::vector<std::pair<const char*, platform::Screen>> screens{
      {"graphics", graphicsScreen()}, {"text", textScreen()}};
  for (const WindowSize size : kSizes) {
    for (const auto& [what, screen] : screens) {
      std::vector<platform::Picture> shown;
      for (const char* path : {"surface", "texture"}) {
        auto backend = openDrawing(path, size);
        ASSERT_NE(backend, nullptr);
        ASSERT_EQ(backend->gameWindow().path(),
                  std::string(path) == "surface" ? PresentPath::Surface : PresentPath::Texture);
        backend->present(screen);
        shown.push_back(backend->readWindow());
      }
      ASSERT_EQ(shown[0].width, size.w) << what;
      ASSERT_EQ(shown[0].height, size.h) << what;
      EXPECT_EQ(difference(shown[0], shown[1]), "")
          << what << " screen in a " << size.w << "x" << size.h << " window";
    }
  }
}

// Single pixels changed at the screen's corners, edges and middle, one
// present each: drawing only what changed leaves the window exactly as a
// whole redraw does, and the rectangles sent to the screen hold every
// window pixel that changed.
TEST(PresentationPaths, ATicksRedrawCoversEveryChangedPixel) {
  const std::vector<std::pair<int, int>> pixels{{0, 0},   {319, 0},   {0, 199},  {319, 199},
                                                {160, 0}, {160, 199}, {0, 100},  {319, 100},
                                                {1, 1},   {318, 198}, {161, 101}};
  for (const WindowSize size :
       {WindowSize{640, 480}, WindowSize{1000, 600}, WindowSize{333, 250}, WindowSize{700, 900}}) {
    auto backend = openDrawing("surface", size);
    ASSERT_NE(backend, nullptr);
    Window& window = backend->gameWindow();
    platform::Screen screen = graphicsScreen();
    backend->present(screen);
    screen.clearChanged();
    platform::Picture last = backend->readWindow();
    for (auto [x, y] : pixels) {
      const std::string where = std::to_string(x) + "," + std::to_string(y) + " in a " +
                                std::to_string(size.w) + "x" + std::to_string(size.h) + " window";
      screen.setPixel(x, y, (screen.readPixel(x, y) + 1) % 4);
      backend->present(screen);
      screen.clearChanged();
      const std::vector<Box> sent = window.lastUpdate();
      const platform::Picture drawn = backend->readWindow();
      // As after a resize to the same size: the whole window drawn afresh.
      SDL_Event resized{};
      resized.type = SDL_WINDOWEVENT;
      resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
      ASSERT_TRUE(window.handle(resized));
      window.redrawIfNeeded();
      const platform::Picture whole = backend->readWindow();
      ASSERT_EQ(difference(drawn, whole), "") << "pixel " << where;
      int changedPixels = 0;
      for (int wy = 0; wy < drawn.height; ++wy) {
        for (int wx = 0; wx < drawn.width; ++wx) {
          const std::size_t i = static_cast<std::size_t>(wy * drawn.width + wx);
          if (drawn.rgb[i] == last.rgb[i]) continue;
          ++changedPixels;
          bool inside = false;
          for (const Box& b : sent) {
            inside = inside || (wx >= b.x && wx < b.x + b.w && wy >= b.y && wy < b.y + b.h);
          }
          ASSERT_TRUE(inside) << "window pixel " << wx << "," << wy << " changed for pixel "
                              << where << " but was not sent";
        }
      }
      EXPECT_GT(changedPixels, 0) << "pixel " << where << " changed nothing in the window";
      for (const Box& b : sent) {
        EXPECT_LE(b.w * b.h, size.w * size.h / 50) << "pixel " << where << " sent a large area";
      }
      last = drawn;
    }
  }
}

// An overlay shows over the picture and goes without a trace: the window
// then shows exactly what it showed before, and the screen never had it.
TEST(PresentationPaths, AnOverlayShowsOverThePictureAndLeavesNoTrace) {
  for (const char* path : {"surface", "texture"}) {
    auto backend = openDrawing(path, {640, 480});
    ASSERT_NE(backend, nullptr);
    Window& window = backend->gameWindow();
    platform::Screen screen = graphicsScreen();
    screen.setCursorVisible(false);  // the backend's own overlay, the cursor, stays away
    backend->present(screen);
    screen.clearChanged();
    const platform::Picture plain = backend->readWindow();
    const std::string before = platform::dump(screen);

    int left = 10;  // where the overlay's white square starts, in picture pixels
    window.setOverlay([&](platform::Picture& picture) {
      for (int y = 150; y < 160; ++y) {
        for (int x = left; x < left + 10; ++x) {
          picture.rgb[static_cast<std::size_t>(y * picture.width + x)] = 0xFFFFFF;
        }
      }
      return platform::PictureRect{left, 150, 10, 10};
    });
    platform::Picture over = backend->readWindow();
    EXPECT_EQ(hex(over.rgb[static_cast<std::size_t>(375 * over.width + 30)]), "FFFFFF")
        << path << ": the overlay is not shown";
    left = 200;
    window.overlayChanged();
    over = backend->readWindow();
    EXPECT_EQ(hex(over.rgb[static_cast<std::size_t>(375 * over.width + 30)]),
              hex(plain.rgb[static_cast<std::size_t>(375 * plain.width + 30)]))
        << path << ": the overlay's old place is not drawn again";
    EXPECT_EQ(hex(over.rgb[static_cast<std::size_t>(375 * over.width + 410)]), "FFFFFF")
        << path << ": the overlay's new place is not shown";
    window.setOverlay(nullptr);
    EXPECT_EQ(difference(backend->readWindow(), plain), "") << path << ": the overlay stayed";
    EXPECT_EQ(dump(screen), before) << path << ": the overlay went into the screen";
  }
}

}  // namespace
}  // namespace backends::window
