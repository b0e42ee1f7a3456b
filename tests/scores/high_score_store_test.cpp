#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../support/screen_text.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "scores/score_screens.h"

namespace {

namespace fs = std::filesystem;

class HighScoreStore : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("mopster-scores-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  std::string fileText() const {
    std::ifstream in(dir_ / "HS.DAT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void writeFile(const std::string& bytes) const {
    std::ofstream(dir_ / "HS.DAT", std::ios::binary) << bytes;
  }

  // The load as start-up runs it, with a player who presses Enter.
  scores::HighScores load(bool& repaired) {
    platform::headless::HeadlessBackend backend(platform::headless::parseScript("key Enter\n"));
    platform::Platform platform(backend);
    platform.screen().enterText(0, 0);
    scores::HighScores t = scores::loadAtStartup(platform, dir_, repaired);
    prompt_ = testing_support::textRow(platform.screen(), 25, 26, 28);
    return t;
  }

  fs::path dir_;
  std::string prompt_;
};

TEST_F(HighScoreStore, MissingFileIsCreatedWithTheDefaultTable) {
  bool repaired = false;
  EXPECT_EQ(load(repaired), scores::defaultTable());
  EXPECT_TRUE(repaired);
  EXPECT_EQ(fileText(), scores::fileBytes(scores::defaultTable()));
  EXPECT_EQ(prompt_, "Press any key to Continue...");
}

TEST_F(HighScoreStore, ShortFileIsReplacedByTheDefaults) {
  writeFile("ANN\r\n 50000 \r\nBOB\r\n 40000 \r\n\x1a");
  bool repaired = false;
  EXPECT_EQ(load(repaired), scores::defaultTable());
  EXPECT_TRUE(repaired);
  EXPECT_EQ(fileText(), scores::fileBytes(scores::defaultTable()));
}

TEST_F(HighScoreStore, CompleteFileIsKeptAsItIs) {
  const std::string bytes = "A\r\n 5 \r\nB\r\n 4 \r\nC\r\n 3 \r\nD\r\n 2 \r\nE\r\n 1 \r\nextra\r\n";
  writeFile(bytes);
  bool repaired = true;
  scores::HighScores t = load(repaired);
  EXPECT_FALSE(repaired);
  EXPECT_EQ(t.hiName(1), "A");
  EXPECT_EQ(t.hiScore(5), 1);
  EXPECT_EQ(fileText(), bytes);
}

// However far into the file the fifth score lies, the table is read, not
// taken for a short file and replaced.
TEST_F(HighScoreStore, TableBehindMegabytesOfPaddingIsStillRead) {
  const std::string padding(3 << 19, ' ');
  const std::string bytes = padding + "\"" + std::string(3 << 19, 'Q') + "\"\r\n 900 \r\n" +
                            "B\r\n 800 \r\nC\r\n 700 \r\nD\r\n 600 \r\n" + padding + "E\r\n" +
                            padding + "500 \r\n\x1a";
  writeFile(bytes);
  bool repaired = true;
  const scores::HighScores t = load(repaired);
  EXPECT_FALSE(repaired);
  EXPECT_EQ(t.hiName(1), std::string(255, 'Q'));
  EXPECT_EQ(t.hiScore(1), 900);
  EXPECT_EQ(t.hiName(5), "E");
  EXPECT_EQ(t.hiScore(5), 500);
  EXPECT_TRUE(fileText() == bytes) << "HS.DAT was rewritten";
}

TEST_F(HighScoreStore, SaveThenLoadGivesTheSameTable) {
  scores::HighScores t = scores::defaultTable();
  scores::insertEntry(t, 3, "NEWCOMER", 7000);
  ASSERT_TRUE(scores::saveTable(dir_, t));
  bool repaired = true;
  EXPECT_EQ(load(repaired), t);
  EXPECT_FALSE(repaired);
  EXPECT_FALSE(fs::exists(dir_ / "HS.DAT.new"));
}

TEST_F(HighScoreStore, FailedSaveLeavesTheOldFileWhole) {
  const std::string old = scores::fileBytes(scores::defaultTable());
  writeFile(old);
  // The new table cannot be written beside the old one.
  fs::create_directory(dir_ / "HS.DAT.new");
  scores::HighScores t = scores::defaultTable();
  scores::insertEntry(t, 1, "LOST", 99999);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(scores::saveTable(dir_, t));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(fileText(), old);
  EXPECT_NE(said.find("HS.DAT"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(HighScoreStore, ScoreFileThatIsADirectoryIsSurvived) {
  fs::create_directory(dir_ / "HS.DAT");
  testing::internal::CaptureStderr();
  bool repaired = false;
  EXPECT_EQ(load(repaired), scores::defaultTable());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_FALSE(scores::saveTable(dir_, scores::defaultTable()));
  EXPECT_TRUE(fs::is_directory(dir_ / "HS.DAT"));
}

TEST_F(HighScoreStore, ReadOnlyDirectoryPlaysOnWithTheTableInMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  testing::internal::CaptureStderr();
  bool repaired = false;
  EXPECT_EQ(load(repaired), scores::defaultTable());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
