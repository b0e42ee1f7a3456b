#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
