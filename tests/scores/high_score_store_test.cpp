#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "platform/platform.h"
#include "scores/high_score_entry.h"
#include "scores/high_score_file.h"
#include "scores/high_score_store.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/screen_text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

using testing_support::fileBytes;

class HighScoreStore : public testing::Test {
 protected:
  HighScoreStore() : temp_(std::string("scores-") + testName()), dir_(temp_.path()) {}

  static const char* testName() {
    return testing::UnitTest::GetInstance()->current_test_info()->name();
  }

  std::string fileText() const { return fileBytes(dir_ / "HS.DAT"); }
  void writeFile(const std::string& bytes) const {
    std::ofstream(dir_ / "HS.DAT", std::ios::binary) << bytes;
  }
  // Everything in the folder but HS.DAT: what a save may have left behind.
  std::vector<std::string> strayFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path().filename() != "HS.DAT") names.push_back(entry.path().filename().string());
    }
    return names;
  }

  scores::ScoreFile scoreFile() {
    return scores::ScoreFile(dir_, [this](const std::string& line) { said_.push_back(line); });
  }

  // The load as start-up runs it, with a player who presses Enter.
  scores::HighScores load(bool& repaired) {
    scores::ScoreFile file = scoreFile();
    return load(file, repaired);
  }
  scores::HighScores load(scores::ScoreFile& file, bool& repaired) {
    backends::headless::HeadlessBackend backend(backends::headless::parseScript("key Enter\n"));
    platform::Platform platform(backend);
    platform.screen().enterText(0, 0);
    scores::HighScores t = scores::loadAtStartup(platform, file, repaired);
    prompt_ = testing_support::textRow(platform.screen(), 25, 26, 28);
    return t;
  }

  static scores::HighScores tableWith(const std::string& name, long score) {
    scores::HighScores t = scores::defaultTable();
    scores::insertEntry(t, 1, name, score);
    return t;
  }

  testing_support::TempDir temp_;
  fs::path dir_;
  std::string prompt_;
  std::vector<std::string> said_;
};

TEST_F(HighScoreStore, MissingFileIsCreatedWithTheDefaultTable) {
  bool repaired = false;
  EXPECT_EQ(load(repaired), scores::defaultTable());
  EXPECT_TRUE(repaired);
  EXPECT_EQ(fileText(), scores::fileBytes(scores::defaultTable()));
  EXPECT_EQ(prompt_, "Press any key to Continue...");
  EXPECT_TRUE(said_.empty());
  EXPECT_TRUE(strayFiles().empty());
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
  const scores::HighScores t = tableWith("NEWCOMER", 7000);
  ASSERT_TRUE(scoreFile().save(t));
  bool repaired = true;
  EXPECT_EQ(load(repaired), t);
  EXPECT_FALSE(repaired);
  EXPECT_TRUE(strayFiles().empty());
}

// A name the entry took, or one read from a file, comes back from the next
// start as it was: the table is never lost to a name.
TEST_F(HighScoreStore, NamesThatHoldTheFilesDelimitersSurviveTheNextStart) {
  scores::HighScores t = scores::defaultTable();
  t.hiName(1) = "A\"B";
  t.hiName(2) = "AB,CD";
  t.hiName(3) = "X\rY";
  t.hiName(4) = "A\x1a";
  ASSERT_TRUE(scoreFile().save(t));
  bool repaired = true;
  const scores::HighScores back = load(repaired);
  EXPECT_FALSE(repaired);
  t.hiName(4) = "A";  // the end-of-file mark is the one thing no name keeps
  EXPECT_EQ(back, t);
}

// Whatever is planted where the game writes its new table (a link to
// another file, a folder, a stale file nobody may write), the game neither
// follows nor needs it.
TEST_F(HighScoreStore, PlantedFilesBesideHsDatAreNeitherFollowedNorInTheWay) {
  testing_support::TempDir elsewhere("scores-victim");
  const fs::path victim = elsewhere.path() / "victim";
  std::ofstream(victim, std::ios::binary) << "precious";
  fs::create_symlink(victim, dir_ / "HS.DAT.new");
  fs::create_directory(dir_ / "HS.DAT.new-1-1-0");
  bool repaired = false;
  EXPECT_EQ(load(repaired), scores::defaultTable());
  EXPECT_EQ(fileBytes(victim), "precious");
  EXPECT_FALSE(fs::is_symlink(dir_ / "HS.DAT"));
  EXPECT_EQ(fileText(), scores::fileBytes(scores::defaultTable()));
  EXPECT_TRUE(said_.empty()) << said_.front();

  const scores::HighScores t = tableWith("SAFE", 77777);
  EXPECT_TRUE(scoreFile().save(t));
  EXPECT_EQ(fileText(), scores::fileBytes(t));
  EXPECT_EQ(fileBytes(victim), "precious");
}

TEST_F(HighScoreStore, ScoreFileThatIsADirectoryIsSurvived) {
  fs::create_directory(dir_ / "HS.DAT");
  scores::ScoreFile file = scoreFile();
  bool repaired = false;
  EXPECT_EQ(load(file, repaired), scores::defaultTable());
  EXPECT_EQ(said_.size(), 1U);
  EXPECT_FALSE(file.save(scores::defaultTable()));
  EXPECT_EQ(said_.size(), 1U);
  EXPECT_TRUE(fs::is_directory(dir_ / "HS.DAT"));
}

// A FIFO never holds start-up: the game sees it is no plain file.
TEST_F(HighScoreStore, ScoreFileThatIsAFifoIsReportedAndLeftAlone) {
  ASSERT_EQ(mkfifo((dir_ / "HS.DAT").c_str(), 0644), 0);
  scores::ScoreFile file = scoreFile();
  bool repaired = false;
  EXPECT_EQ(load(file, repaired), scores::defaultTable());
  ASSERT_EQ(said_.size(), 1U);
  EXPECT_NE(said_[0].find("not a plain file"), std::string::npos) << said_[0];
  EXPECT_FALSE(file.save(tableWith("GONE", 99999)));
  EXPECT_EQ(said_.size(), 1U);
  EXPECT_TRUE(fs::is_fifo(dir_ / "HS.DAT"));
}

// A link in HS.DAT's place is read as the file it leads to, said once and
// never replaced: not by a save, nor by the defaults when it leads nowhere.
TEST_F(HighScoreStore, ScoreFileThatIsALinkIsReadAndNeverReplaced) {
  testing_support::TempDir elsewhere("scores-linked");
  const scores::HighScores kept = tableWith("LINK", 44444);
  const fs::path target = elsewhere.path() / "table";
  std::ofstream(target, std::ios::binary) << scores::fileBytes(kept);
  for (const fs::path& leadsTo : {target, elsewhere.path() / "none"}) {
    fs::remove(dir_ / "HS.DAT");
    fs::create_symlink(leadsTo, dir_ / "HS.DAT");
    said_.clear();
    scores::ScoreFile file = scoreFile();
    bool repaired = false;
    EXPECT_EQ(load(file, repaired), leadsTo == target ? kept : scores::defaultTable()) << leadsTo;
    ASSERT_EQ(said_.size(), 1U) << leadsTo;
    EXPECT_NE(said_[0].find("is a link"), std::string::npos) << said_[0];
    EXPECT_FALSE(file.save(tableWith("NEW", 99999)));
    EXPECT_EQ(said_.size(), 1U) << leadsTo;
    EXPECT_TRUE(fs::is_symlink(dir_ / "HS.DAT")) << leadsTo;
    EXPECT_EQ(fileBytes(target), scores::fileBytes(kept)) << leadsTo;
    EXPECT_FALSE(fs::exists(elsewhere.path() / "none")) << leadsTo;
    EXPECT_TRUE(strayFiles().empty()) << leadsTo;
  }
}

// The player made HS.DAT read-only: it is read, said once, and never
// replaced, whoever runs the game.
TEST_F(HighScoreStore, ReadOnlyScoreFileIsReadAndNeverReplaced) {
  const scores::HighScores kept = tableWith("KEEP", 55555);
  writeFile(scores::fileBytes(kept));
  fs::permissions(dir_ / "HS.DAT",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  scores::ScoreFile file = scoreFile();
  bool repaired = true;
  EXPECT_EQ(load(file, repaired), kept);
  EXPECT_FALSE(repaired);
  ASSERT_EQ(said_.size(), 1U);
  EXPECT_NE(said_[0].find("read-only"), std::string::npos) << said_[0];
  EXPECT_NE(said_[0].find("kept for this run only"), std::string::npos) << said_[0];
  EXPECT_FALSE(file.save(tableWith("NEW", 99999)));
  EXPECT_EQ(said_.size(), 1U);
  EXPECT_EQ(fileText(), scores::fileBytes(kept));
  EXPECT_EQ(fs::status(dir_ / "HS.DAT").permissions() & fs::perms::owner_write, fs::perms::none);
}

// Checks made as a player without privileges, so that they hold when the
// tests run as root too. Each returns 0, or the number of the check that failed.
TEST_F(HighScoreStore, ReadOnlyDirectoryPlaysOnWithTheTableInMemory) {
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  const int result = testing_support::runUnprivileged([this] {
    bool repaired = false;
    if (load(repaired) != scores::defaultTable()) return 1;
    if (said_.size() != 1) return 2;
    if (fs::exists(dir_ / "HS.DAT")) return 3;
    return 0;
  });
  EXPECT_EQ(result, 0);
}

TEST_F(HighScoreStore, FailedSaveLeavesTheOldFileWhole) {
  const std::string old = scores::fileBytes(scores::defaultTable());
  writeFile(old);
  fs::permissions(dir_ / "HS.DAT", fs::perms::all);
  // The new table cannot be written beside the old one.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  const int result = testing_support::runUnprivileged([this] {
    scores::ScoreFile file = scoreFile();
    if (file.save(tableWith("LOST", 99999))) return 1;
    if (said_.size() != 1 || said_[0].find("HS.DAT") == std::string::npos) return 2;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(fileText(), old);
  EXPECT_TRUE(strayFiles().empty());
}

// A score file the game may not read could still hold the player's table:
// it is reported and left as it is, never replaced by the defaults.
TEST_F(HighScoreStore, UnreadableFileIsLeftAlone) {
  const std::string bytes = "KEEP\r\n 99999 \r\n";
  writeFile(bytes);
  fs::permissions(dir_ / "HS.DAT", fs::perms::none);
  fs::permissions(dir_, fs::perms::all);
  const int result = testing_support::runUnprivileged([this] {
    scores::ScoreFile file = scoreFile();
    bool repaired = false;
    if (load(file, repaired) != scores::defaultTable()) return 1;
    if (said_.size() != 1) return 2;
    if (file.save(tableWith("NEW", 5))) return 3;
    return 0;
  });
  EXPECT_EQ(result, 0);
  fs::permissions(dir_ / "HS.DAT", fs::perms::owner_read);
  EXPECT_EQ(fileText(), bytes);
}

// Two games saving in one folder at once: HS.DAT is always one whole table.
TEST_F(HighScoreStore, TwoGamesSavingAtOnceLeaveOneWholeTable) {
  const scores::HighScores first = tableWith("FIRST", 11111);
  const scores::HighScores second = tableWith("SECOND", 22222);
  std::vector<pid_t> children;
  for (const scores::HighScores* t : {&first, &second}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      scores::ScoreFile file(dir_, [](const std::string&) { _exit(2); });
      for (int i = 0; i < 300; ++i) {
        if (!file.save(*t)) _exit(1);
      }
      _exit(0);
    }
    children.push_back(child);
  }
  int reads = 0;
  for (bool running = true; running;) {
    running = false;
    for (pid_t child : children) running = running || waitpid(child, nullptr, WNOHANG) == 0;
    const std::string bytes = fileText();
    if (bytes.empty()) continue;  // before the first rename
    ++reads;
    ASSERT_TRUE(bytes == scores::fileBytes(first) || bytes == scores::fileBytes(second))
        << testing::PrintToString(bytes);
  }
  EXPECT_GT(reads, 0);
  const std::string bytes = fileText();
  EXPECT_TRUE(bytes == scores::fileBytes(first) || bytes == scores::fileBytes(second));
  EXPECT_TRUE(strayFiles().empty());
}

// A game killed at any moment of a save leaves the old table or the new one.
TEST_F(HighScoreStore, KilledDuringASaveLeavesTheOldTableOrTheNew) {
  const scores::HighScores tables[] = {tableWith("ODD", 1111), tableWith("EVEN", 2222)};
  writeFile(scores::fileBytes(tables[0]));
  std::mt19937 random(2026);
  for (int round = 0; round < 150; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      scores::ScoreFile file(dir_, [](const std::string&) {});
      for (int i = 0;; ++i) file.save(tables[i % 2]);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 3000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string bytes = fileText();
    ASSERT_TRUE(bytes == scores::fileBytes(tables[0]) || bytes == scores::fileBytes(tables[1]))
        << "round " << round << ": " << testing::PrintToString(bytes);
  }
}

}  // namespace
