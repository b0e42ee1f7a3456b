#include "backends/headless/recording_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace backends::headless {
namespace {

namespace fs = std::filesystem;

using testing_support::fileBytes;

RecordingHeader header() {
  return {programName(), "today", 100, std::nullopt, {}};
}

TEST(RecordingFile, EveryInputIsInTheFileAsSoonAsTheGameTakesIt) {
  testing_support::TempDir dir("recording");
  const fs::path path = dir.path() / "game.txt";
  std::vector<std::string> said;
  auto file = RecordingFile::open(path.string(), header(),
                                  [&](const std::string& line) { said.push_back(line); });
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(fileBytes(path).rfind("# mopster", 0), 0u) << fileBytes(path);
  platform::GameClock clock;
  clock.gameMs = 25;
  file->recorder().look(clock, true);
  file->recorder().keyTaken("P");
  // Still open, nothing flushed by closing: a crash now keeps the key.
  EXPECT_NE(fileBytes(path).find("at 25\nkey P\n"), std::string::npos) << fileBytes(path);
  EXPECT_TRUE(said.empty());
}

// Recorded again over a longer game of before: nothing of the old one stays.
TEST(RecordingFile, ARecordingOverALongerOneKeepsNothingOfIt) {
  testing_support::TempDir dir("recording-again");
  const fs::path path = dir.path() / "game.txt";
  std::ofstream(path, std::ios::binary) << std::string(100000, '#') << "\nkey Q\n";
  auto file = RecordingFile::open(path.string(), header(), [](const std::string&) {});
  ASSERT_NE(file, nullptr);
  platform::GameClock clock;
  clock.gameMs = 25;
  file->recorder().look(clock, true);
  file->recorder().keyTaken("P");
  file.reset();
  const std::string now = fileBytes(path);
  EXPECT_EQ(now.find("key Q"), std::string::npos) << now.substr(now.size() - 100);
  EXPECT_TRUE(now.ends_with("at 25\nkey P\n")) << now.substr(0, 300);
}

TEST(RecordingFile, ALinkWhereTheRecordingGoesIsRefusedAndSaidOnce) {
  testing_support::TempDir dir("recording-link");
  const fs::path target = dir.path() / "precious.txt";
  std::ofstream(target) << "keep me";
  const fs::path link = dir.path() / "game.txt";
  fs::create_symlink(target, link);
  std::vector<std::string> said;
  auto file = RecordingFile::open(link.string(), header(),
                                  [&](const std::string& line) { said.push_back(line); });
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(fileBytes(target), "keep me");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("cannot write the recording"), std::string::npos) << said[0];
}

// Records key after key into `path` under a file size limit, its signal
// ignored, as a full disk refuses a write; exits 0 when the failing write,
// and only it, was said.
[[noreturn]] void recordUntilFull(const fs::path& path, rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
  std::vector<std::string> said;
  auto file = RecordingFile::open(path.string(), header(),
                                  [&](const std::string& line) { said.push_back(line); });
  bool sawFull = false;
  platform::GameClock clock;
  for (int key = 1; key <= 100; ++key) {
    clock.gameMs = key * 25;
    file->recorder().look(clock, true);
    file->recorder().keyTaken("P");
    const bool full = fs::file_size(path) == bytes;
    if (said.size() != (full ? 1U : 0U) || (sawFull && !full)) {
      std::cerr << "after key " << key << ": " << fs::file_size(path) << " bytes, said "
                << said.size() << " times\n";
      std::_Exit(1);
    }
    sawFull = full;
  }
  std::cerr << (sawFull ? said[0] : "the limit was never reached") << "\n";
  std::_Exit(sawFull ? 0 : 1);
}

// A full disk while the game records: said at the very write that failed,
// and only then, however much more the game gives (in a process of its own,
// for the limit's sake).
TEST(RecordingFile, AWriteThatFailsIsSaidAtOnceAndOnce) {
  testing_support::TempDir dir("recording-full");
  EXPECT_EXIT(recordUntilFull(dir.path() / "game.txt", 300), ::testing::ExitedWithCode(0),
              "cannot write the recording .* \\(File too large\\)");
}

}  // namespace
}  // namespace backends::headless
