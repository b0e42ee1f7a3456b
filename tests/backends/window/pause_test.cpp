/*
 * Drives the backend with made-up key, focus and pad events and checks what a pause holds back. A
 * pause is spent inside pump(), which returns only once it is over, so the event that ends it has
 * to be put on an SDL timer before pump() is called. The tests then measure how long pump() took,
 * and drain the key buffer to see which keys got through to the game.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "backends/window/sdl_backend.h"
#include "dummy_drivers.h"
#include "virtual_pad.h"

namespace backends::window {
namespace {

// A key pressed (with the text it types) and, when `released`, let go.
void pushKey(SDL_Scancode code, Uint16 mod = KMOD_NONE, const char* text = nullptr,
             bool released = false) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.state = SDL_PRESSED;
  down.key.keysym.scancode = code;
  down.key.keysym.sym = SDL_GetKeyFromScancode(code);
  down.key.keysym.mod = mod;
  SDL_PushEvent(&down);
  // SDL reports typed text in an event of its own, and a pushed key-down does not bring one about,
  // so it is pushed here too. The zeroed event and the size less one keep the text terminated.
  if (text) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strncpy(typed.text.text, text, sizeof(typed.text.text) - 1);
    SDL_PushEvent(&typed);
  }
  if (released) {
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    SDL_PushEvent(&up);
  }
}

void pushFocusLost(SDL_Window* window) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
}

// The key that ends the pause, pressed and let go later from SDL's timer thread.
Uint32 SDLCALL pressLater(Uint32, void* code) {
  // Runs on another thread, which SDL_PushEvent allows. The code is read only when the timer
  // fires, so callers keep it in a static. Returning 0 makes the timer fire once.
  pushKey(*static_cast<SDL_Scancode*>(code), KMOD_NONE, "x", true);
  return 0;
}

// An empty string from pop() marks the end of the buffer. Draining also leaves it empty for the
// next check.
std::vector<std::string> drained(platform::KeyBuffer& keys) {
  std::vector<std::string> out;
  for (std::string k = keys.pop(); !k.empty(); k = keys.pop()) out.push_back(k);
  return out;
}

TEST(Pause, TheGameStandsStillUntilAKeyThatNeverReachesIt) {
  auto backend = testing::openDummy(1);
  ASSERT_NE(backend, nullptr);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  struct Case {
    const char* what;
    std::function<void()> pause;
  };
  const Case cases[] = {
      {"the Pause key", [] { pushKey(SDL_SCANCODE_PAUSE); }},
      {"Ctrl+P", [] { pushKey(SDL_SCANCODE_P, KMOD_LCTRL, "p"); }},
      {"losing the focus", [&] { pushFocusLost(backend->window()); }},
  };
  platform::Input input;
  platform::GameClock clock;
  for (const Case& c : cases) {
    clock.gameMs = backend->wallMs();
    // Brings game time level with real time, so that no lag from the case before is carried into
    // this one.
    backend->sleepUntil(input, clock);
    static SDL_Scancode x = SDL_SCANCODE_X;
    c.pause();
    SDL_AddTimer(300, &pressLater, &x);
    const double wall0 = backend->wallMs();
    // std::clock counts processor time and wallMs() real time, so a pause that spins instead of
    // sleeping shows as the two coming close. For a pause of 300 ms the limit is 90 ms.
    const std::clock_t cpu0 = std::clock();
    backend->pump(input, clock);
    const double pausedFor = backend->wallMs() - wall0;
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    EXPECT_GE(pausedFor, 290.0) << c.what << " did not pause";
    EXPECT_LT(cpuMs, 0.3 * pausedFor) << c.what << ": the pause kept the processor busy";
    // Game time takes up where it stopped: the next tick is due 25 ms on.
    const double before = backend->wallMs();
    // Were the pause counted as lateness, the game would be some 300 ms behind and this sleep
    // would return at once. The bound of 20 leaves 5 ms for timing slack.
    clock.gameMs += 25;
    backend->sleepUntil(input, clock);
    EXPECT_GE(backend->wallMs() - before, 20.0) << c.what << ": the pause was made up by racing";
    // A second pump picks up whatever the pause left in the queue, so a key that leaked would be
    // in the buffer by now.
    backend->pump(input, clock);
    EXPECT_EQ(drained(input.keys), std::vector<std::string>{}) << c.what;
  }
}

Uint32 SDLCALL letGoLater(Uint32, void*) {
  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.keysym.scancode = SDL_SCANCODE_RIGHT;
  SDL_PushEvent(&up);
  return 0;
}

// Pause, the press of Right and its repeat are all queued before pump() runs, so it meets them in
// that order. Neither the press nor the repeat may end the pause; only the key-up from the timer,
// 300 ms later, does.
TEST(Pause, AKeyHeldDownGoesOnOnlyWhenLetGoAndNeverRepeatsIntoTheGame) {
  auto backend = testing::openDummy(1);
  ASSERT_NE(backend, nullptr);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  pushKey(SDL_SCANCODE_PAUSE);
  pushKey(SDL_SCANCODE_RIGHT);
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.repeat = 1;
  repeat.key.keysym.scancode = SDL_SCANCODE_RIGHT;
  SDL_PushEvent(&repeat);
  SDL_AddTimer(300, &letGoLater, nullptr);
  platform::Input input;
  const double wall0 = backend->wallMs();
  backend->pump(input, platform::GameClock{});
  EXPECT_GE(backend->wallMs() - wall0, 290.0) << "went on before the key was let go";
  backend->pump(input, platform::GameClock{});
  EXPECT_EQ(drained(input.keys), std::vector<std::string>{});
}

TEST(Pause, WithoutPauseOnFocusLossTheGameGoesOn) {
  // The drivers have to be chosen before the window opens. It is opened by hand here because the
  // setting under test goes in with the options.
  testing::useDummyDrivers();
  WindowOptions options;
  options.scale = 1;
  options.settings.pauseOnFocusLoss = false;
  std::string error;
  auto backend = SdlBackend::open(options, error);
  ASSERT_NE(backend, nullptr) << error;
  pushFocusLost(backend->window());
  // Should losing the focus pause after all, this key would end the pause and be swallowed, so the
  // test would fail rather than hang.
  pushKey(SDL_SCANCODE_X, KMOD_NONE, "x", true);
  platform::Input input;
  const double wall0 = backend->wallMs();
  backend->pump(input, platform::GameClock{});
  EXPECT_LT(backend->wallMs() - wall0, 100.0);
  EXPECT_EQ(drained(input.keys), std::vector<std::string>{"x"}) << "the key was the game's";
}

TEST(PadButtons, BackIsEscStartPausesAndNoOtherButtonTypes) {
  auto backend = testing::openDummy(1);
  ASSERT_NE(backend, nullptr);
  testing::VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  platform::Input input;
  platform::GameClock clock;
  // Lets the backend take in the newly plugged pad before a button is pressed.
  backend->pump(input, clock);
  // Pumps between press and release, since SDL would miss a button that went down and up between
  // two looks.
  auto tap = [&](SDL_GameControllerButton b) {
    pad.button(b, true);
    backend->pump(input, clock);
    pad.button(b, false);
    backend->pump(input, clock);
  };
  for (auto b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
                 SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                 SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_GUIDE,
                 SDL_CONTROLLER_BUTTON_DPAD_UP}) {
    tap(b);
    EXPECT_EQ(drained(input.keys), std::vector<std::string>{}) << "button " << b << " typed";
  }
  tap(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_EQ(drained(input.keys),
            std::vector<std::string>{platform::keys::ordinary(platform::keys::kEsc)});

  // Start pauses; the x pressed later continues and is not the game's.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  static SDL_Scancode x = SDL_SCANCODE_X;
  SDL_AddTimer(300, &pressLater, &x);
  // Start stays down throughout the pause, so it is the x and not the release of Start that ends
  // it. The release afterwards must neither type anything nor pause again.
  pad.button(SDL_CONTROLLER_BUTTON_START, true);
  const double wall0 = backend->wallMs();
  backend->pump(input, clock);
  EXPECT_GE(backend->wallMs() - wall0, 290.0) << "Start did not pause";
  pad.button(SDL_CONTROLLER_BUTTON_START, false);
  backend->pump(input, clock);
  EXPECT_EQ(drained(input.keys), std::vector<std::string>{});
}

}  // namespace
}  // namespace backends::window
