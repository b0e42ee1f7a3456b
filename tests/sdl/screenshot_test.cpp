/*
 * Checks how screenshots are named, saved and given a folder. The name test passes a fixed time,
 * while the other two work in a fresh folder under /tmp that the fixture makes and removes. Saving
 * is tried twice in a row with a link planted on the likely next name, and the folder search is
 * driven through environment variables that are put back at the end.
 */
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

class ShotFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/mopster_shots_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST(Screenshot, TheNameIsTheDateAndTime) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so month 11 has to come out as 12.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 2;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  EXPECT_EQ(screenshotName(t), "mopster-2026-12-02-090507.png");
}

TEST_F(ShotFolder, ShotsNeverOverwriteOrFollowALink) {
  const Picture p{320, 200, std::vector<std::uint32_t>(320 * 200, 0x55FFFF)};
  std::string error;
  auto first = saveScreenshot(p, dir_, error);
  ASSERT_TRUE(first) << error;
  // A link planted where the next name falls is passed over, its target untouched.
  const fs::path victim = dir_ / "victim";
  std::ofstream(victim) << "keep";
  // The name expected for a second shot within the same second: the first name with "-2" before
  // ".png". Should the clock tick over in between, the third shot takes a new time and the checks
  // below still hold.
  const std::string second = first->stem().string() + "-2.png";
  fs::create_symlink(victim, dir_ / second);
  auto third = saveScreenshot(p, dir_, error);
  ASSERT_TRUE(third) << error;
  EXPECT_NE(*third, *first);
  EXPECT_NE(third->filename(), second);
  EXPECT_EQ(fs::file_size(victim), 4u);
  std::ifstream in(*third, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  // A PNG signature carries these letters in its second to fourth bytes.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  EXPECT_FALSE(saveScreenshot(Picture{}, dir_, error)) << "no picture yet";
  EXPECT_FALSE(error.empty());
}

TEST_F(ShotFolder, TheFolderIsPicturesThenHomeThenHere) {
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* savedPictures = std::getenv("XDG_PICTURES_DIR");
  // The value is copied because setenv may invalidate what getenv returned; savedPictures later
  // serves only to tell set from unset.
  const std::string keptPictures = savedPictures ? savedPictures : "";
  std::ofstream(dir_ / "file") << "x";
  struct Case {
    std::string pictures;  // empty: unset
    std::string home;
    fs::path expected;
  };
  // A plain file cannot hold a folder, so "file" stands for an unusable place: as the pictures
  // folder it passes the choice on to HOME, and as HOME it leaves only ".".
  const Case cases[] = {
      {(dir_ / "pics").string(), (dir_ / "home").string(), dir_ / "pics" / "mopster"},
      {"", (dir_ / "home").string(), dir_ / "home" / "Pictures" / "mopster"},
      {(dir_ / "file").string(), (dir_ / "home2").string(),
       dir_ / "home2" / "Pictures" / "mopster"},
      {"", (dir_ / "file").string(), "."},
  };
  for (const Case& c : cases) {
    if (c.pictures.empty()) {
      unsetenv("XDG_PICTURES_DIR");
    } else {
      setenv("XDG_PICTURES_DIR", c.pictures.c_str(), 1);
    }
    setenv("HOME", c.home.c_str(), 1);
    EXPECT_EQ(screenshotFolder(), c.expected);
  }
  setenv("HOME", savedHome.c_str(), 1);
  if (savedPictures) {
    setenv("XDG_PICTURES_DIR", keptPictures.c_str(), 1);
  } else {
    unsetenv("XDG_PICTURES_DIR");
  }
}

}  // namespace
}  // namespace platform::sdl
