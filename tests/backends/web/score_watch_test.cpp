/*
 * Checks that ScoreWatch notices when the score file differs from what it last saw, going by the
 * contents and not by size or time. A watch takes its starting point when it is built, and each
 * call to changedSinceKept compares the file with the last state and then makes the present one
 * the new state. The fixture gives each test a folder of its own with real files in it.
 */
#include "backends/web/score_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace backends::web {
namespace {

namespace fs = std::filesystem;

class ScoreWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("score_watch_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left, since the folder's name is the same every
    // time.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path file() const { return folder_ / "HS.DAT"; }

  // Rewrites the file in place, on the same node, and puts its time back:
  // as the page's file system shows a table rewritten within one second.
  void rewriteKeepingTime(const std::string& bytes) const {
    // The time must be read before the write, which would otherwise replace it.
    const auto time = fs::last_write_time(file());
    write(bytes);
    fs::last_write_time(file(), time);
  }

  void write(const std::string& bytes) const {
    // Binary mode keeps the line ends and the \032 byte as given. The stream closes when the
    // function returns, so the bytes are in the file before a watch looks.
    std::ofstream out(file(), std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  fs::path folder_;
};

const std::string kTable = "ANNA\r\n 900 \r\nBO\r\n 500 \r\n\032";
// As long as kTable, with BO and 500 changed to CY and 600, so size cannot tell the two apart.
const std::string kSameSize = "ANNA\r\n 900 \r\nCY\r\n 600 \r\n\032";

TEST_F(ScoreWatchTest, SeesATableOfTheSameSizeRewrittenWithinTheSameSecond) {
  write(kTable);
  ScoreWatch watch(file());
  EXPECT_FALSE(watch.changedSinceKept()) << "nothing was written since the start";
  rewriteKeepingTime(kSameSize);
  EXPECT_TRUE(watch.changedSinceKept()) << "the second table, same size and time, is not kept";
  EXPECT_FALSE(watch.changedSinceKept()) << "the same table is kept twice";
}

TEST_F(ScoreWatchTest, SeesTheFileComeAndGoButNotTheSameBytesWrittenAgain) {
  ScoreWatch watch(file());
  EXPECT_FALSE(watch.changedSinceKept()) << "no file, and still none";
  write(kTable);
  EXPECT_TRUE(watch.changedSinceKept()) << "the first table is not kept";
  write(kTable);
  EXPECT_FALSE(watch.changedSinceKept()) << "the same bytes written again count as a change";
  write("");
  EXPECT_TRUE(watch.changedSinceKept()) << "an emptied file is not kept";
  fs::remove(file());
  EXPECT_TRUE(watch.changedSinceKept()) << "the file's going is not kept";
}

TEST_F(ScoreWatchTest, TakesALinkInThePlaceOfTheFileAsNoFile) {
  write(kTable);
  ScoreWatch watch(file());
  fs::rename(file(), folder_ / "elsewhere");
  fs::create_symlink(folder_ / "elsewhere", file());
  // The bytes reached through the link are unchanged, so the change reported here comes from
  // counting the link as no file.
  EXPECT_TRUE(watch.changedSinceKept()) << "a link to the same table reads as the table";
}

}  // namespace
}  // namespace backends::web
