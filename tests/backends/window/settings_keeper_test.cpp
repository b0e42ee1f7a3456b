#include "backends/window/settings_keeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/settings/settings_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace backends::window {
namespace {

namespace fs = std::filesystem;
using app::settings::Settings;

class Keeper : public ::testing::Test {
 protected:
  // A keeper started, as the window starts it, with what the file says.
  SettingsKeeper startWith(const std::string& text) {
    std::ofstream(file_, std::ios::binary) << text;
    return SettingsKeeper(app::settings::readSettingsFile(file_).settings, file_,
                          [this](const std::string& line) { said_.push_back(line); });
  }
  std::string text() const { return testing_support::fileBytes(file_); }

  testing_support::TempDir temp_{"keeper"};
  fs::path file_ = temp_.path() / "mopster.ini";
  std::vector<std::string> said_;
};

// The options screen leaves its settings all at once; only what it changed
// is written, and what the player wrote in the file meanwhile stays.
TEST_F(Keeper, AnySettingsAtOnceChangeOnlyWhatChanged) {
  SettingsKeeper keeper = startWith("[game]\nsound = on\n");
  std::ofstream(file_, std::ios::app) << "[window]\nscaling = integer\n";  // by hand, meanwhile
  Settings s = keeper.settings();
  s.volume = 40;
  s.palette = app::settings::Palette::Amber;
  s.screenshot = app::settings::ScreenshotShape::Raw;
  s.keys = {{"Q", app::settings::GameKey::Space}};
  keeper.keep(s);
  EXPECT_EQ(text(),
            "[game]\nsound = on\nvolume = 40\n[window]\nscaling = integer\npalette = amber\n"
            "screenshot = raw\n\n[keys]\nQ = Jump\n");
  EXPECT_EQ(keeper.settings(), s);
  s.keys.clear();  // back to the default keys
  keeper.keep(s);
  EXPECT_EQ(text(),
            "[game]\nsound = on\nvolume = 40\n[window]\nscaling = integer\npalette = amber\n"
            "screenshot = raw\n\n[keys]\n");
  EXPECT_TRUE(said_.empty());
}

// Control and sound given at once are the ones in force: the menu's next
// redraw with the same ones writes nothing.
TEST_F(Keeper, ControlAndSoundGivenAtOnceAreInForce) {
  SettingsKeeper keeper = startWith("[game]\ncontrol = auto\n");
  ASSERT_EQ(keeper.playSettings([] { return false; }).joystickControl, std::optional(false));
  Settings s = keeper.settings();
  s.control = app::settings::Control::Joystick;
  s.soundOn = false;
  keeper.keep(s);
  const std::string kept = text();
  EXPECT_EQ(kept, "[game]\ncontrol = joystick\nsound = off\n");
  keeper.keepPlaySettings(true, false);
  EXPECT_EQ(text(), kept);
  EXPECT_EQ(keeper.playSettings([] { return false; }), (platform::PlaySettings{true, false}));
}

TEST_F(Keeper, AWriteThatFailsIsSaidOnce) {
  SettingsKeeper keeper = startWith("[game]\n");
  fs::remove(file_);
  fs::create_directory(file_);
  Settings s = keeper.settings();
  for (const int volume : {10, 20}) {
    s.volume = volume;
    keeper.keep(s);
  }
  ASSERT_EQ(said_.size(), 1u) << testing::PrintToString(said_);
  EXPECT_NE(said_[0].find("not a plain file; settings are kept for this run only"),
            std::string::npos)
      << said_[0];
  EXPECT_EQ(keeper.settings().volume, 20);
}

}  // namespace
}  // namespace backends::window
