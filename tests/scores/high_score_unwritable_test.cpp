#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "scores/score_screens.h"

namespace {

// /proc takes no new files, not even from root, so this runs wherever the
// tests do: the game says once what failed and plays on with the defaults.
TEST(HighScoreUnwritable, StartUpInADirectoryThatTakesNoFilesPlaysOn) {
  const std::filesystem::path dir = "/proc";
  ASSERT_FALSE(std::filesystem::exists(dir / "HS.DAT"));
  platform::headless::HeadlessBackend backend(platform::headless::parseScript("key Enter\n"));
  platform::Platform platform(backend);
  platform.screen().enterText(0, 0);
  testing::internal::CaptureStderr();
  bool repaired = false;
  EXPECT_EQ(scores::loadAtStartup(platform, dir, repaired), scores::defaultTable());
  EXPECT_FALSE(scores::saveTable(dir, scores::defaultTable()));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(repaired);
  // One line for the load, one for the save.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_NE(said.find("HS.DAT"), std::string::npos) << said;
}

}  // namespace

namespace {

// A score file the game may not read could still hold the player's table:
// it is reported and left as it is, never replaced by the defaults.
TEST(HighScoreUnwritable, UnreadableFileIsLeftAlone) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("mopster-unreadable-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string bytes = "KEEP\r\n 99999 \r\n";
  std::ofstream(dir / "HS.DAT", std::ios::binary) << bytes;
  std::filesystem::permissions(dir / "HS.DAT", std::filesystem::perms::none);
  platform::headless::HeadlessBackend backend(platform::headless::parseScript("key Enter\n"));
  platform::Platform platform(backend);
  platform.screen().enterText(0, 0);
  testing::internal::CaptureStderr();
  bool repaired = false;
  EXPECT_EQ(scores::loadAtStartup(platform, dir, repaired), scores::defaultTable());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  std::filesystem::permissions(dir / "HS.DAT", std::filesystem::perms::owner_read);
  std::ifstream in(dir / "HS.DAT", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
  std::filesystem::remove_all(dir);
}

}  // namespace
