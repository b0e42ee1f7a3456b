/*
 * Checks the settings file from text to disk. A table of small files goes through parseSettings,
 * which returns the settings it could read together with at most one problem line; formatSettings
 * must then produce text that parses back to equal settings. The fixture gives the disk tests
 * their own folder under /tmp, where writeSettingsFile and readSettingsFile meet new folders,
 * links and blocked paths. The last test finds the default path from environment variables, which
 * it restores afterwards.
 */
#include "platform/settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform::settings {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// Starts from the default settings and applies one change, so each expected value below spells out
// only what differs from the defaults. A field left out of the change is thereby checked to have
// kept its default.
Settings with(auto change) {
  Settings s;
  change(s);
  return s;
}

struct FileCase {
  const char* name;
  std::string_view text;
  Settings expected;
  // Lines count from 1, and section headers, comments and blank lines count too.
  int badLine;  // 0: no problem expected
};

const FileCase kFiles[] = {
    {"empty", "", Settings{}, 0},
    {"every setting",
     "[game]\ncontrol = keyboard\nsound = off\n[window]\nfullscreen = yes\nwidth = 1280\n"
     "height = 960\nscaling = integer\npause_on_focus_loss = no\n[keys]\nW = Up\nA = Left\n",
     with([](Settings& s) {
       s.control = Control::Keyboard;
       s.soundOn = false;
       s.fullscreen = true;
       // Width and height stand on separate lines in the file but make one value, set only when
       // both are good.
       s.windowSize = WindowSize{1280, 960};
       s.scaling = Scaling::Integer;
       s.pauseOnFocusLoss = false;
       s.keys = {{"W", GameKey::Up}, {"A", GameKey::Left}};
     }),
     0},
    {"case, spaces, comments and a Windows line end",
     "; kept by hand\r\n[GAME]\r\n  Control=Joystick  \r\n# sound next\r\nSound : ON\r\n",
     with([](Settings& s) { s.control = Control::Joystick; }), 0},
    {"partial: one side of the size only", "[window]\nwidth = 1000\nscaling = nearest\n",
     with([](Settings& s) { s.scaling = Scaling::Nearest; }), 0},
    {"a bad value keeps its default, the rest is read", "[game]\ncontrol = mouse\nsound = off\n",
     with([](Settings& s) { s.soundOn = false; }), 2},
    {"an unknown setting", "[window]\nfullscreen = yes\nzoom = 3\nscaling = integer\n",
     with([](Settings& s) {
       s.fullscreen = true;
       s.scaling = Scaling::Integer;
     }),
     3},
    {"an unknown section", "[colours]\nsky = blue\n[game]\nsound = no\n",
     with([](Settings& s) { s.soundOn = false; }), 2},
    {"a line that is not a setting", "[game]\nsound off\ncontrol = keyboard\n",
     with([](Settings& s) { s.control = Control::Keyboard; }), 2},
    {"an unclosed section", "[game\ncontrol = keyboard\n", Settings{}, 1},
    {"a size out of range", "[window]\nwidth = 20\nheight = 99999\n", Settings{}, 2},
    {"a size that is not a number", "[window]\nwidth = 1280\nheight = 9x6\n", Settings{}, 3},
    {"the first of two faults is named", "[game]\nsound = loud\ncontrol = mouse\n", Settings{}, 2},
    {"a key for no game key, and a later line for the same key",
     "[keys]\nQ = Jump\nS = Down\ns = PgDn\nKeypad 8 = Up\n", with([](Settings& s) {
       s.keys = {{"S", GameKey::PgDn}, {"Keypad 8", GameKey::Up}};
     }),
     2},
    {"settings before any section", "control = keyboard\n[game]\nsound = off\n",
     with([](Settings& s) { s.soundOn = false; }), 1},
    {"a NUL byte and binary junk", "[game]\nsound = off\n\0\xff\xfe=\n"sv,
     with([](Settings& s) { s.soundOn = false; }), 3},
};

TEST(SettingsFile, ReadsGoodBadAndPartialFiles) {
  for (const FileCase& c : kFiles) {
    ReadResult r = parseSettings(c.text, "/home/p/.config/mopster/mopster.ini");
    EXPECT_EQ(r.settings, c.expected) << c.name;
    if (c.badLine == 0) {
      EXPECT_FALSE(r.problem) << c.name << ": " << r.problem.value_or("");
    } else {
      ASSERT_TRUE(r.problem) << c.name;
      const std::string want =
          "/home/p/.config/mopster/mopster.ini line " + std::to_string(c.badLine) + ":";
      EXPECT_NE(r.problem->find(want), std::string::npos) << c.name << ": " << *r.problem;
      EXPECT_EQ(r.problem->find('\n'), std::string::npos) << c.name << ": one line";
    }
  }
}

TEST(SettingsFile, AVeryLongLineCountsAsOneLine) {
  const std::string text = "[game]\nsound = off\n; " + std::string(1000, 'x') + "\ncontrol = bad\n";
  ReadResult r = parseSettings(text, "f.ini");
  ASSERT_TRUE(r.problem);
  EXPECT_NE(r.problem->find("f.ini line 4:"), std::string::npos) << *r.problem;
  EXPECT_FALSE(r.settings.soundOn);
}

TEST(SettingsFile, WhatIsWrittenReadsBackTheSame) {
  // The defaults have to survive the round trip as well as a full set of changes. Two of the key
  // names contain a space, which must come back as part of the name.
  const Settings cases[] = {
      Settings{},
      with([](Settings& s) {
        s.control = Control::Joystick;
        s.soundOn = false;
        s.fullscreen = true;
        s.windowSize = WindowSize{640, 480};
        s.scaling = Scaling::Nearest;
        s.pauseOnFocusLoss = false;
        s.keys = {{"W", GameKey::Up},          {"Left Shift", GameKey::Space},
                  {"Keypad 3", GameKey::PgDn}, {"Q", GameKey::Esc},
                  {"D", GameKey::Right},       {"X", GameKey::End},
                  {"S", GameKey::Down},        {"A", GameKey::Left}};
      }),
  };
  for (const Settings& s : cases) {
    ReadResult back = parseSettings(formatSettings(s), "f.ini");
    EXPECT_FALSE(back.problem) << back.problem.value_or("") << "\n" << formatSettings(s);
    EXPECT_EQ(back.settings, s) << formatSettings(s);
  }
}

class SettingsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X's in place, hence the writable array.
    char name[] = "/tmp/mopster_settings_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST_F(SettingsFolder, WritingMakesTheFolderAndLeavesNoTemporaryFile) {
  const fs::path file = dir_ / "config" / "mopster" / "mopster.ini";
  Settings s;
  s.control = Control::Keyboard;
  std::string error;
  ASSERT_TRUE(writeSettingsFile(file, s, error)) << error;
  EXPECT_EQ(readSettingsFile(file).settings, s);
  // The second write finds the folder and the file already there, so this covers replacing a file
  // as well as creating one.
  s.soundOn = false;
  ASSERT_TRUE(writeSettingsFile(file, s, error)) << error;
  EXPECT_EQ(readSettingsFile(file).settings, s);
  int entries = 0;
  for (const auto& e : fs::directory_iterator(file.parent_path())) {
    ++entries;
    EXPECT_EQ(e.path().filename(), "mopster.ini");
  }
  // The count catches an empty folder, which the loop above would pass without checking anything.
  EXPECT_EQ(entries, 1);
}

// A link in the file's place is the player's or someone else's: the game
// neither writes through it nor puts its own file in its place.
TEST_F(SettingsFolder, APlantedLinkIsNeitherWrittenThroughNorReplaced) {
  const fs::path victim = dir_ / "victim.txt";
  std::ofstream(victim) << "precious\n";
  const fs::path file = dir_ / "mopster.ini";
  fs::create_symlink(victim, file);
  std::string error;
  EXPECT_FALSE(writeSettingsFile(file, Settings{}, error));
  EXPECT_NE(error.find("is a link"), std::string::npos) << error;
  EXPECT_EQ(slurp(victim), "precious\n");
  EXPECT_TRUE(fs::is_symlink(file));
  // Only the victim and the link remain, so the refused write left no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(SettingsFolder, MissingUnreadableAndUnwritableFiles) {
  // A missing file is the normal first start: defaults, and no problem to report.
  ReadResult missing = readSettingsFile(dir_ / "none.ini");
  EXPECT_FALSE(missing.problem);
  EXPECT_EQ(missing.settings, Settings{});

  // Opening a folder as the file is a real failure, unlike a missing file, so the problem names
  // the path while the settings are still the defaults.
  ReadResult folder = readSettingsFile(dir_);
  ASSERT_TRUE(folder.problem);
  EXPECT_NE(folder.problem->find(dir_.string()), std::string::npos) << *folder.problem;
  EXPECT_EQ(folder.settings, Settings{});

  // A file where the folder should be: nothing can be written, and it says why.
  std::ofstream(dir_ / "blocked") << "x";
  std::string error;
  EXPECT_FALSE(writeSettingsFile(dir_ / "blocked" / "mopster.ini", Settings{}, error));
  EXPECT_NE(error.find("blocked"), std::string::npos) << error;
}

TEST(SettingsFile, TheFileLivesInTheConfigFolder) {
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  // Copied before the first setenv, which may invalidate the pointer; oldConfig is afterwards only
  // compared with null.
  const std::string savedConfig = oldConfig ? oldConfig : "";
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  struct Case {
    const char* config;  // null: unset
    const char* home;
    const char* expected;  // null: none
  };
  // An empty or relative XDG_CONFIG_HOME counts as unset and falls back to .config under HOME.
  // With no usable HOME either, there is no path at all.
  const Case cases[] = {
      {"/x/conf", "/home/p", "/x/conf/mopster/mopster.ini"},
      {nullptr, "/home/p", "/home/p/.config/mopster/mopster.ini"},
      {"", "/home/p", "/home/p/.config/mopster/mopster.ini"},
      {"relative/conf", "/home/p", "/home/p/.config/mopster/mopster.ini"},
      {nullptr, "", nullptr},
  };
  for (const Case& c : cases) {
    // Null and "" are separate cases: null removes the variable, while "" leaves it set but empty.
    if (c.config) {
      setenv("XDG_CONFIG_HOME", c.config, 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    setenv("HOME", c.home, 1);
    auto got = defaultSettingsFile();
    if (c.expected) {
      EXPECT_EQ(got.value_or("(none)"), fs::path(c.expected));
    } else {
      EXPECT_FALSE(got) << *got;
    }
  }
  if (oldConfig) {
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace platform::settings
