#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "platform/platform.h"
#include "scores/high_score_file.h"
#include "scores/high_score_store.h"
#include "scores/score_file.h"

namespace {

// /proc takes no new files, not even from root, so this runs wherever the
// tests do: the game says once what failed and plays on with the defaults.
TEST(HighScoreUnwritable, StartUpInADirectoryThatTakesNoFilesPlaysOn) {
  const std::filesystem::path dir = "/proc";
  ASSERT_FALSE(std::filesystem::exists(dir / "HS.DAT"));
  backends::headless::HeadlessBackend backend(backends::headless::parseScript("key Enter\n"));
  platform::Platform platform(backend);
  platform.screen().enterText(0, 0);
  std::vector<std::string> said;
  scores::ScoreFile file(dir, [&](const std::string& line) { said.push_back(line); });
  bool repaired = false;
  EXPECT_EQ(scores::loadAtStartup(platform, file, repaired), scores::defaultTable());
  EXPECT_FALSE(file.save(scores::defaultTable()));
  EXPECT_TRUE(repaired);
  // One line for the load, one for the save.
  ASSERT_EQ(said.size(), 2U);
  EXPECT_NE(said[0].find("HS.DAT"), std::string::npos) << said[0];
}

}  // namespace
