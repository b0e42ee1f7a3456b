/*
 * Drives a real SdlBackend with made-up SDL events and a virtual pad, then judges it by the pixels
 * in its window and the keys it queues. Each test presents a graphics screen, says what the game
 * is awaiting, and pumps after each input so that the backend can act on it. A separate KeyStrip
 * put into the same state supplies the layout, which tells the test where to tap and which pixel
 * to read. Black at a key's corner means that the strip is hidden, cyan that the key is shown, and
 * white that it is selected.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backends/window/key_strip.h"
#include "backends/window/sdl_backend.h"
#include "backends/window/sdl_window.h"
#include "backends/window/strip_drawing.h"
#include "dummy_drivers.h"
#include "platform/colours.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "tests/support/picture_pixels.h"
#include "virtual_pad.h"

namespace backends::window {
namespace {

using platform::Awaiting;

// The window at twice the picture's size in whole pixels, so that each
// picture pixel is a 2x2 square of the window: 640 x 400 from y = 40.
std::unique_ptr<SdlBackend> openWindow() {
  // A video driver already named in the environment is kept; the dummy drivers are only the
  // fallback.
  if (!std::getenv("SDL_VIDEODRIVER")) testing::useDummyDrivers();
  WindowOptions options;
  options.scale = 2;
  options.settings.scaling = app::settings::Scaling::Integer;
  std::string error;
  auto backend = SdlBackend::open(options, error);
  EXPECT_NE(backend, nullptr) << error;
  return backend;
}

struct Point {
  int x;
  int y;
};

// The window point over the middle of a picture pixel.
Point windowPoint(SdlBackend& backend, int x, int y) {
  const Box box = backend.gameWindow().pictureBox();
  // Multiplying before dividing keeps the half pixel in whole numbers. With a box 640 wide and a
  // picture 320 wide, x = 0 gives 640 / 640 = 1, the second window pixel of the first 2x2 square.
  return {box.x + (2 * x + 1) * box.w / (2 * platform::kScreenWidth),
          box.y + (2 * y + 1) * box.h / (2 * platform::kScreenHeight)};
}

// A pixel of the key's own colour (its border, clear of the name).
std::uint32_t keyColour(SdlBackend& backend, const platform::PictureRect& key) {
  // The key's top left corner is read from the window as drawn, so the colour shows whether the
  // strip is up and whether this key is selected.
  const Point p = windowPoint(backend, key.x, key.y);
  return testing_support::at(backend.readWindow(), p.x, p.y);
}

std::string typed(platform::Input& input) {
  std::string out;
  // Popping until an empty string comes back drains the queue, so each check sees only the keys
  // typed since the one before.
  for (std::string k = input.keys.pop(); !k.empty(); k = input.keys.pop()) out += k;
  return out;
}

void push(const SDL_Event& e) {
  // SDL_PushEvent takes a pointer to a non-const event, hence the copy; SDL puts its own copy in
  // the queue.
  SDL_Event copy = e;
  SDL_PushEvent(&copy);
}

// A left click, or a touch as SDL gives it: the finger and its mouse copy.
void tapAt(SdlBackend& backend, Point p, bool finger) {
  SDL_Event e{};
  if (finger) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(backend.window(), &w, &h);
    e.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window, not pixels. The added half aims at
    // the middle of the pixel: 320 in a window 640 wide becomes 320.5 / 640, which turns back into
    // pixel 320.
    e.tfinger.x = (static_cast<float>(p.x) + 0.5f) / static_cast<float>(w);
    e.tfinger.y = (static_cast<float>(p.y) + 0.5f) / static_cast<float>(h);
    push(e);
    // SDL_Event is a union, so the finger's values are cleared before the same variable becomes a
    // mouse event.
    e = SDL_Event{};
  }
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = SDL_GetWindowID(backend.window());
  // SDL marks mouse events that it makes from a touch with this id. It lets the backend tell the
  // copy from a real click, so one touch need not count as two taps.
  e.button.which = finger ? SDL_TOUCH_MOUSEID : 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = p.x;
  e.button.y = p.y;
  push(e);
}

const std::uint32_t kCyan = platform::pixelRgb(1, 0);
const std::uint32_t kWhite = platform::pixelRgb(3, 0);

TEST(StripWindow, ATapBringsTheStripUpAndTheNextTypesTheKeyUnderIt) {
  for (bool finger : {false, true}) {
    SCOPED_TRACE(finger ? "touch" : "click");
    auto backend = openWindow();
    ASSERT_NE(backend, nullptr);
    platform::Screen screen;
    screen.enterGraphics();
    backend->present(screen);
    backend->awaiting(Awaiting::Menu);
    // This strip is never shown; it only yields the same layout as the backend's own strip for the
    // menu.
    KeyStrip menu;
    menu.awaiting(Awaiting::Menu);
    const StripLayout layout = layOutStrip(menu, platform::kScreenWidth, platform::kScreenHeight);
    const platform::PictureRect p = layout.keys[0];
    const platform::PictureRect s = layout.keys[1];
    platform::Input input;
    platform::GameClock clock;
    backend->pump(input, clock);
    EXPECT_EQ(keyColour(*backend, s), 0u) << "the strip showed before any touch";

    // Both taps land on S, the second key, so the first tap would type S if it did more than show
    // the strip.
    const Point onS = windowPoint(*backend, s.x + s.w / 2, s.y + s.h / 2);
    tapAt(*backend, onS, finger);
    backend->pump(input, clock);
    EXPECT_EQ(typed(input), "") << "the tap that brought the strip up typed";
    EXPECT_EQ(keyColour(*backend, s), kCyan);
    EXPECT_EQ(keyColour(*backend, p), kWhite) << "P, the first key, is not the selected one";

    tapAt(*backend, onS, finger);
    backend->pump(input, clock);
    EXPECT_EQ(typed(input), "S");
    EXPECT_EQ(keyColour(*backend, s), kWhite) << "the key tapped is not the selected one";
    // Four picture pixels to the left of the strip's area, level with its keys.
    const Point beside = windowPoint(*backend, layout.area.x - 4, s.y);
    tapAt(*backend, beside, finger);
    backend->pump(input, clock);
    EXPECT_EQ(typed(input), "") << "a tap beside the strip typed";

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(backend->window());
    key.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    key.key.keysym.sym = SDLK_LSHIFT;
    push(key);
    backend->pump(input, clock);
    EXPECT_EQ(keyColour(*backend, s), 0u) << "a real key left the strip showing";
  }
}

// Presses and lets go of a pad button, the window looking at each.
void press(SdlBackend& backend, testing::VirtualPad& pad, SDL_GameControllerButton button,
           platform::Input& input) {
  // The pump between down and up is needed: setting both before one pump would leave the pad's
  // state unchanged, and the press would go unseen.
  pad.button(button, true);
  backend.pump(input, platform::GameClock{});
  pad.button(button, false);
  backend.pump(input, platform::GameClock{});
}

TEST(StripWindow, ThePadMovesAlongTheStripAndTypesWithAOutsidePlayAndPlaysInPlay) {
  auto backend = openWindow();
  ASSERT_NE(backend, nullptr);
  testing::VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  platform::Screen screen;
  screen.enterGraphics();
  backend->present(screen);
  platform::Input input;
  // Lets the backend take in the newly attached pad before any of its buttons are pressed.
  backend->pump(input, platform::GameClock{});

  KeyStrip levels;
  levels.awaiting(Awaiting::LevelQuestion);
  const StripLayout layout = layOutStrip(levels, platform::kScreenWidth, platform::kScreenHeight);
  backend->awaiting(Awaiting::LevelQuestion);
  press(*backend, pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, input);
  EXPECT_EQ(keyColour(*backend, layout.keys[0]), kWhite) << "the first button moved";
  // The first press only showed the strip with key 0 selected, so two more presses to the right
  // reach key 2.
  press(*backend, pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, input);
  press(*backend, pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, input);
  EXPECT_EQ(keyColour(*backend, layout.keys[2]), kWhite);
  // A types on release, so the queue is checked once while it is held and once after it is let go.
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  backend->pump(input, platform::GameClock{});
  EXPECT_EQ(typed(input), "") << "A typed before it came up";
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  backend->pump(input, platform::GameClock{});
  EXPECT_EQ(typed(input), "3");

  // In play A is the jump button and the D-pad the stick; Back is Esc.
  backend->awaiting(Awaiting::Play);
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  backend->pump(input, platform::GameClock{});
  EXPECT_TRUE(input.stick.button1);
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  backend->pump(input, platform::GameClock{});
  press(*backend, pad, SDL_CONTROLLER_BUTTON_BACK, input);
  EXPECT_EQ(typed(input), platform::keys::ordinary(platform::keys::kEsc));

  // After a real key, one pad button is not enough to bring the strip back.
  backend->awaiting(Awaiting::LevelQuestion);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(backend->window());
  key.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
  // Shift counts as a real key yet types nothing itself, which the empty queue at the end of the
  // test relies on.
  key.key.keysym.sym = SDLK_LSHIFT;
  SDL_PushEvent(&key);
  backend->pump(input, platform::GameClock{});
  press(*backend, pad, SDL_CONTROLLER_BUTTON_A, input);
  EXPECT_EQ(keyColour(*backend, layout.keys[0]), 0u) << "a pad button after a key showed it";
  // The second press brings the strip up with the first key selected again, although key 2 was
  // selected before play, and neither press types.
  press(*backend, pad, SDL_CONTROLLER_BUTTON_A, input);
  EXPECT_EQ(keyColour(*backend, layout.keys[0]), kWhite);
  EXPECT_EQ(typed(input), "");
}

}  // namespace
}  // namespace backends::window
