#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/settings/settings_file.h"
#include "backends/window/sdl_backend.h"
#include "dummy_drivers.h"
#include "virtual_pad.h"

namespace backends::window {
namespace {

namespace fs = std::filesystem;
using app::settings::Control;

std::unique_ptr<SdlBackend> openWith(const app::settings::Settings& kept,
                                     std::optional<fs::path> file = std::nullopt) {
  testing::useDummyDrivers();
  WindowOptions options;
  options.scale = 1;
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
  const Case cases[] = {
      {Control::Auto, false, false},     {Control::Auto, true, true},
      {Control::Keyboard, true, false},  {Control::Joystick, false, true},
      {Control::Keyboard, false, false}, {Control::Joystick, true, true},
  };
  for (const Case& c : cases) {
    app::settings::Settings kept;
    kept.control = c.control;
    kept.soundOn = c.pad;  // any value: it comes back as kept
    auto backend = openWith(kept);
    ASSERT_NE(backend, nullptr);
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
  EXPECT_EQ(backend->playSettings().joystickControl, std::optional<bool>(false));
  testing::VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  platform::Input input;
  backend->pump(input, platform::GameClock{});
  EXPECT_EQ(backend->playSettings().joystickControl, std::optional<bool>(false))
      << "a pad plugged in later changed the start's choice";
}

TEST(ControlSetting, TheMenuKeepsOnlyWhatThePlayerChanged) {
  char dir[] = "/tmp/mopster_keep_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const fs::path file = fs::path(dir) / "mopster.ini";
  auto backend = openWith(app::settings::Settings{}, file);
  ASSERT_NE(backend, nullptr);
  const platform::PlaySettings start = backend->playSettings();
  ASSERT_EQ(start.joystickControl, std::optional<bool>(false)) << "auto, and no pad";

  backend->keepSettings(false, true);  // a menu redraw with nothing changed
  EXPECT_FALSE(fs::exists(file)) << "written though nothing changed";
  backend->keepSettings(false, false);  // S
  ASSERT_TRUE(fs::exists(file));
  auto read = app::settings::readSettingsFile(file);
  EXPECT_FALSE(read.settings.soundOn);
  EXPECT_EQ(read.settings.control, Control::Auto) << "S left control = auto alone";
  backend->keepSettings(true, false);  // C
  read = app::settings::readSettingsFile(file);
  EXPECT_EQ(read.settings.control, Control::Joystick);
  EXPECT_EQ(backend->settings(), read.settings);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace backends::window
