/*
 * Checks how saved settings shape a run and what a run writes back. openWith starts a backend from
 * given settings and, where a test needs one, a settings file in a fresh temporary directory. The
 * control tests compare playSettings with and without a virtual pad and then pass menu choices
 * through keepSettings. The window tests push resize and Alt+Enter events, or open with a size
 * taken from the settings or the display. Tests that write settings read the file back, since the
 * next run would start from it.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/settings/settings_file.h"
#include "backends/window/sdl_backend.h"
#include "backends/window/sdl_window.h"
#include "dummy_drivers.h"
#include "virtual_pad.h"

namespace backends::window {
namespace {

namespace fs = std::filesystem;
using app::settings::Control;

std::unique_ptr<SdlBackend> openWith(const app::settings::Settings& kept,
                                     std::optional<fs::path> file = std::nullopt, int scale = 1,
                                     platform::Say say = platform::sayOnStderr) {
  // The dummy drivers are asked for on each opening, so these tests need no real display.
  testing::useDummyDrivers();
  WindowOptions options;
  options.say = std::move(say);
  options.scale = scale;
  options.settings = kept;
  options.settingsFile = file;
  std::string error;
  auto backend = SdlBackend::open(options, error);
  EXPECT_NE(backend, nullptr) << error;
  return backend;
}

TEST(ControlSetting, AutoIsJoystickWithAPadAndKeyboardWithout) {
  struct Case {
    Control control;
    bool pad;
    bool joystick;
  };
  // Joystick without a pad expects false: the setting asks for a stick, but play falls back to the
  // keyboard.
  const Case cases[] = {
      {Control::Auto, false, false},     {Control::Auto, true, true},
      {Control::Keyboard, true, false},  {Control::Joystick, false, false},
      {Control::Keyboard, false, false}, {Control::Joystick, true, true},
  };
  for (const Case& c : cases) {
    app::settings::Settings kept;
    kept.control = c.control;
    kept.soundOn = c.pad;  // any value: it comes back as kept
    auto backend = openWith(kept);
    ASSERT_NE(backend, nullptr);
    // The pad is plugged in after the backend has opened and still counts, because the choice is
    // not settled before playSettings is first asked. The pump in between lets the backend notice
    // the pad.
    std::optional<testing::VirtualPad> pad;
    if (c.pad) {
      pad.emplace();
      ASSERT_TRUE(pad->ok()) << SDL_GetError();
    }
    platform::Input input;
    backend->pump(input, platform::GameClock{});
    const platform::PlaySettings got = backend->playSettings();
    EXPECT_EQ(got.joystickControl, std::optional<bool>(c.joystick))
        << app::settings::controlName(c.control) << (c.pad ? " with a pad" : " without a pad");
    EXPECT_EQ(got.soundOn, std::optional<bool>(c.pad));
  }
}

TEST(ControlSetting, AutoIsDecidedOnceAtTheStart) {
  auto backend = openWith(app::settings::Settings{});
  ASSERT_NE(backend, nullptr);
  // This first call settles the choice for the run. Without it the pad below would still count, as
  // it does in the test above.
  EXPECT_EQ(backend->playSettings().joystickControl, std::optional<bool>(false));
  testing::VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  platform::Input input;
  backend->pump(input, platform::GameClock{});
  EXPECT_EQ(backend->playSettings().joystickControl, std::optional<bool>(false))
      << "a pad plugged in later changed the start's choice";
}

// A saved control = joystick with no pad plugged in plays with the keyboard,
// says so once, and leaves the saved setting as the player wrote it.
TEST(ControlSetting, JoystickWithNoPadFallsBackToTheKeyboardAndSaysSoOnce) {
  // mkdtemp writes the directory's final name over the X's, so this must be a writable array and
  // not a pointer to a literal.
  char dir[] = "/tmp/mopster_keep_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const fs::path file = fs::path(dir) / "mopster.ini";
  app::settings::Settings kept;
  kept.control = Control::Joystick;
  // Declared before the backend so that it outlives it, because the callback holds a reference to
  // this vector.
  std::vector<std::string> said;
  auto backend = openWith(kept, file, 1, [&](const std::string& s) { said.push_back(s); });
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->playSettings().joystickControl, std::optional<bool>(false));
  testing::VirtualPad pad;  // too late: the start has chosen
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  platform::Input input;
  backend->pump(input, platform::GameClock{});
  EXPECT_EQ(backend->playSettings().joystickControl, std::optional<bool>(false));
  // playSettings has been asked twice by now, yet only one message may have been given.
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("no game pad"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("keyboard"), std::string::npos) << said[0];

  // The first argument is joystick control, the second sound. False for the joystick matches what
  // the fallback chose, so it is no change by the player, and the saved Joystick must stay.
  backend->keepSettings(false, false);  // S
  EXPECT_EQ(app::settings::readSettingsFile(file).settings.control, Control::Joystick)
      << "the fallback was saved over the player's setting";
  fs::remove_all(dir);
}

TEST(ControlSetting, TheMenuKeepsOnlyWhatThePlayerChanged) {
  char dir[] = "/tmp/mopster_keep_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const fs::path file = fs::path(dir) / "mopster.ini";
  auto backend = openWith(app::settings::Settings{}, file);
  ASSERT_NE(backend, nullptr);
  const platform::PlaySettings start = backend->playSettings();
  ASSERT_EQ(start.joystickControl, std::optional<bool>(false)) << "auto, and no pad";

  // Both values equal those the run started with, so no file may appear.
  backend->keepSettings(false, true);  // a menu redraw with nothing changed
  EXPECT_FALSE(fs::exists(file)) << "written though nothing changed";
  backend->keepSettings(false, false);  // S
  ASSERT_TRUE(fs::exists(file));
  auto read = app::settings::readSettingsFile(file);
  EXPECT_FALSE(read.settings.soundOn);
  EXPECT_EQ(read.settings.control, Control::Auto) << "S left control = auto alone";
  // Joystick control now differs from the start, so Auto gives way to an explicit Joystick in the
  // file, and the backend's own settings must agree with it.
  backend->keepSettings(true, false);  // C
  read = app::settings::readSettingsFile(file);
  EXPECT_EQ(read.settings.control, Control::Joystick);
  EXPECT_EQ(backend->settings(), read.settings);
  fs::remove_all(dir);
}

void pushSizeChanged(SDL_Window* window, int w, int h) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.windowID = SDL_GetWindowID(window);
  // For a size change SDL carries the new width in data1 and the height in data2.
  e.window.data1 = w;
  e.window.data2 = h;
  SDL_PushEvent(&e);
}

void pushAltEnter() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  e.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&e);
}

SDL_Rect usableBounds() {
  // Starts as zeros, so if the query fails the size checks that use it fail as well instead of
  // comparing with garbage.
  SDL_Rect usable{};
  EXPECT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  return usable;
}

// The next run opens at the size the player last gave the window, and in
// full screen if Alt+Enter left it there.
TEST(WindowSettings, TheWindowedSizeAndFullScreenAreKept) {
  char dir[] = "/tmp/mopster_size_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const fs::path file = fs::path(dir) / "mopster.ini";
  {
    // The inner block destroys the backend before the file is read, so the checks see what is left
    // after the window has closed.
    auto backend = openWith(app::settings::Settings{}, file);
    ASSERT_NE(backend, nullptr);
    platform::Input input;
    // The resize is queued ahead of Alt+Enter and both are handled in order by one pump, so 700 x
    // 500 arrives while the window is still windowed.
    pushSizeChanged(backend->window(), 700, 500);
    pushAltEnter();
    backend->pump(input, platform::GameClock{});
    ASSERT_TRUE(backend->gameWindow().isFullscreen());
    // A size reported during full screen must not replace the windowed one, so the file should
    // still say 700 x 500.
    pushSizeChanged(backend->window(), 1024, 768);  // the full-screen size
    backend->pump(input, platform::GameClock{});
  }
  const auto read = app::settings::readSettingsFile(file);
  EXPECT_EQ(read.settings.windowSize, (app::settings::WindowSize{700, 500}));
  EXPECT_TRUE(read.settings.fullscreen) << "Alt+Enter's full screen was not kept";
  fs::remove_all(dir);
}

TEST(WindowSettings, AKeptSizeLargerThanTheDisplayIsShrunkToFit) {
  app::settings::Settings kept;
  kept.windowSize = app::settings::WindowSize{16384, 16384};
  // Scale 0 replaces the helper's default of 1, so that the kept size and the display decide how
  // large the window is.
  auto backend = openWith(kept, std::nullopt, 0);
  ASSERT_NE(backend, nullptr);
  const SDL_Rect usable = usableBounds();
  int w = 0, h = 0;
  SDL_GetWindowSize(backend->window(), &w, &h);
  EXPECT_LE(w, usable.w) << "on a " << usable.w << "x" << usable.h << " display";
  EXPECT_LE(h, usable.h) << "on a " << usable.w << "x" << usable.h << " display";
}

TEST(WindowSettings, TheFirstRunsWindowLeavesATenthOfTheDisplayFree) {
  auto backend = openWith(app::settings::Settings{}, std::nullopt, 0);
  ASSERT_NE(backend, nullptr);
  const SDL_Rect usable = usableBounds();
  int w = 0, h = 0;
  SDL_GetWindowSize(backend->window(), &w, &h);
  // Whole-number arithmetic rounds the limit down: a usable width of 1024 allows 9216 / 10 = 921.
  EXPECT_LE(w, usable.w * 9 / 10) << w << "x" << h << " on " << usable.w << "x" << usable.h;
  EXPECT_LE(h, usable.h * 9 / 10) << w << "x" << h << " on " << usable.w << "x" << usable.h;
  // Tests for a 4:3 shape without division, so no rounding can hide an error: 800 x 600 gives 2400
  // on both sides.
  EXPECT_EQ(w * 3, h * 4) << w << "x" << h;
}

}  // namespace
}  // namespace backends::window
