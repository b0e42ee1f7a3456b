/*
 * Checks how a window picture becomes a PNG file on disk: the name made from a time, the search
 * for a free name when that one is taken, and the folder chosen from environment variables. Tests
 * that touch the disk share a fixture with its own temporary directory. The folder test also
 * relies on a guard object that puts the process's environment back when it ends.
 */
#include "backends/window/screenshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "tests/support/temp_dir.h"

namespace backends::window {
namespace {

namespace fs = std::filesystem;

class ShotFolder : public ::testing::Test {
 protected:
  testing_support::TempDir temp_{"shots"};
  // Members are initialised in the order they are declared, so `temp_` must stay above this line,
  // which reads its path.
  fs::path dir_ = temp_.path();
};

TEST(Screenshot, TheNameIsTheDateAndTime) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  // `tm_mon` counts from 0, so 11 is December and must appear as 12 in the name; single digits are
  // padded, as 9:05:07 becomes 090507.
  t.tm_mon = 11;
  t.tm_mday = 2;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  EXPECT_EQ(screenshotName(t), "mopster-2026-12-02-090507.png");
}

TEST_F(ShotFolder, ShotsNeverOverwriteOrFollowALink) {
  const platform::Picture p{320, 200, std::vector<std::uint32_t>(320 * 200, 0x55FFFF)};
  std::string error;
  // One moment for every shot, so that they all share one name and its counter.
  const std::time_t when = std::time(nullptr);
  auto first = saveScreenshot(p, dir_, error, when);
  ASSERT_TRUE(first) << error;
  // A link planted where the next name falls is passed over, its target untouched.
  const fs::path victim = dir_ / "victim";
  std::ofstream(victim) << "keep";
  const std::string second = first->stem().string() + "-2.png";
  fs::create_symlink(victim, dir_ / second);
  auto third = saveScreenshot(p, dir_, error, when);
  ASSERT_TRUE(third) << error;
  EXPECT_NE(*third, *first);
  EXPECT_NE(third->filename(), second);
  EXPECT_EQ(fs::file_size(victim), 4u);
  std::ifstream in(*third, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  // A PNG file starts with the byte 0x89 and then the letters, so the check skips one byte.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  // A FIFO and a folder at the next names are passed over too, untouched.
  const std::string fourth = first->stem().string() + "-4.png";
  const std::string fifth = first->stem().string() + "-5.png";
  // Opening a FIFO to write normally blocks until a reader comes, so a save that did so here would
  // hang.
  ASSERT_EQ(mkfifo((dir_ / fourth).c_str(), 0644), 0);
  fs::create_directory(dir_ / fifth);
  auto sixth = saveScreenshot(p, dir_, error, when);
  ASSERT_TRUE(sixth) << error;
  EXPECT_EQ(sixth->filename(), first->stem().string() + "-6.png");
  EXPECT_TRUE(fs::is_fifo(dir_ / fourth));
  EXPECT_TRUE(fs::is_empty(dir_ / fifth));
  // Nothing but the shots and what was planted: no fresh file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 7);

  EXPECT_FALSE(saveScreenshot(platform::Picture{}, dir_, error)) << "no picture yet";
  EXPECT_FALSE(error.empty());
}

// Sets environment variables for the length of a test.
class Environment {
 public:
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  void set(const std::string& name, const std::string& value) {
    // Only the first call for a name saves the old value; a later one would save what the test
    // itself had set. `nullopt` records that the variable was unset, so that the destructor
    // removes it instead of leaving it empty.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(ShotFolder, TheFolderIsPicturesThenHomeThenHere) {
  Environment env;
  std::ofstream(dir_ / "file") << "x";
  fs::create_directories(dir_ / "cfg");
  std::ofstream(dir_ / "cfg" / "user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  struct Case {
    std::string pictures;  // empty: unset
    std::string config;
    std::string home;
    fs::path expected;
  };
  const std::string d = dir_.string();
  // Row by row: the variable wins; without it the user-dirs file decides, its `$HOME` replaced by
  // the home folder; without that file it is `Pictures` under home. In the last two rows `file` is
  // a regular file, which can hold no folder, so the choice falls through to home and finally to
  // the current directory.
  const Case cases[] = {
      {d + "/pics", d + "/cfg", d + "/home", dir_ / "pics" / "mopster"},
      {"", d + "/cfg", d + "/home", dir_ / "home" / "Bilder" / "mopster"},
      {"", d + "/none", d + "/home", dir_ / "home" / "Pictures" / "mopster"},
      {d + "/file", d + "/none", d + "/home2", dir_ / "home2" / "Pictures" / "mopster"},
      {"", d + "/none", d + "/file", "."},
  };
  for (const Case& c : cases) {
    env.set("XDG_PICTURES_DIR", c.pictures);
    env.set("XDG_CONFIG_HOME", c.config);
    env.set("HOME", c.home);
    EXPECT_EQ(screenshotFolder(), c.expected) << c.pictures << " " << c.config << " " << c.home;
  }
}

}  // namespace
}  // namespace backends::window
