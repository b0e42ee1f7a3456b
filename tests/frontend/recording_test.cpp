#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "backends/headless/recording_header.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

// --record and its replay as a player meets them: a recording cut short by a
// full disk or a crash, a disk that fills while the game records, and names
// that a recording's header must keep on their own line.
namespace {

namespace fs = std::filesystem;

using testing_support::fileBytes;

long count(const std::string& text, const std::string& part) {
  long found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// The recording without its first line, the one with the date.
std::string withoutFirstLine(const std::string& recording) {
  return recording.substr(recording.find('\n') + 1);
}

// The trace up to and with its `polls`-th key poll: where a replay that has
// every key up to there must agree with the game it replays.
std::string throughPoll(const std::string& trace, long polls) {
  std::size_t end = 0;
  for (long i = 0; i < polls && end != std::string::npos; ++i) {
    end = trace.find("{\"event\":\"poll\"", end);
    if (end != std::string::npos) end = trace.find('\n', end) + 1;
  }
  return trace.substr(0, end);
}

// Where two traces part, in a line; empty when they do not.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::istringstream aLines(a);
  std::istringstream bLines(b);
  std::string aLine;
  std::string bLine;
  for (int line = 1;; ++line) {
    const bool aMore = static_cast<bool>(std::getline(aLines, aLine));
    const bool bMore = static_cast<bool>(std::getline(bLines, bLine));
    if (!aMore && !bMore) return "";
    if (aMore != bMore || aLine != bLine) {
      return "trace line " + std::to_string(line) + ": " +
             (aMore ? aLine.substr(0, 150) : "(end)") + "\n  instead of " +
             (bMore ? bLine.substr(0, 150) : "(end)");
    }
  }
}

class Recording : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) const { return fileBytes(dir / name); }

  struct Result {
    int code = -1;
    std::string err;
  };
  // Runs mopster in the test's folder, always without an HS.DAT, as the
  // recordings were made; `before` is shell text ahead of it (a limit, a
  // signal ignored).
  Result run(const std::string& args, const std::string& before = "") const {
    fs::remove(dir / "HS.DAT");
    const std::string command = "cd '" + dir.string() + "' && " + before +
                                " '" MOPSTER_BINARY "' " + args + " >out.txt 2>err.txt </dev/null";
    const int status = std::system(command.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = read("err.txt");
    return r;
  }

  testing_support::TempDir temp{"recording"};
  const fs::path dir = temp.path();
};

// A cut anywhere: the replay warns once when the cut is inside a line, and
// plays exactly the whole lines before it: every key among them is polled at
// the moment the game polled it, the game time reaches their last `at`, and
// a half line never stands for another key or another time.
TEST_F(Recording, ACutRecordingReplaysUpToItsLastWholeLine) {
  const std::string recording = fileBytes(MOPSTER_SOURCE_DIR "/tests/replays/fall.txt");
  write("whole.txt", recording);
  ASSERT_EQ(run("--headless --script whole.txt --trace t.jsonl").code, 0);
  const std::string wholeTrace = read("t.jsonl");
  const std::size_t body = recording.find("\nreads") + 1;
  ASSERT_NE(body, 0U) << recording;

  std::map<std::size_t, std::string> tracesAtLineStarts;
  for (std::size_t cut = body; cut <= recording.size(); ++cut) {
    write("cut.txt", recording.substr(0, cut));
    const Result r = run("--headless --script cut.txt --trace t.jsonl");
    const std::string trace = read("t.jsonl");
    const std::size_t lineStart = recording.rfind('\n', cut - 1) + 1;
    const std::string shown = "cut at byte " + std::to_string(cut) + ", after \"" +
                              recording.substr(lineStart, cut - lineStart) + "\" in line " +
                              std::to_string(1 + count(recording.substr(0, cut), "\n"));
    ASSERT_EQ(r.code, 0) << shown << "\n" << r.err;
    if (cut == lineStart) {
      EXPECT_EQ(r.err, "") << shown;
      const long keys = count(recording.substr(0, cut), "\nkey ");
      EXPECT_EQ(count(trace, "\"event\":\"poll\""), keys) << shown;
      EXPECT_EQ(firstDifference(throughPoll(trace, keys), throughPoll(wholeTrace, keys)), "")
          << shown;
      if (!tracesAtLineStarts.empty()) {
        EXPECT_GE(count(trace, "\n"), count(tracesAtLineStarts.rbegin()->second, "\n"))
            << shown << ": a line more plays less far";
      }
      tracesAtLineStarts[cut] = trace;
    } else {
      EXPECT_EQ(r.err, "mopster: the recording 'cut.txt' was cut short in line " +
                           std::to_string(1 + count(recording.substr(0, cut), "\n")) +
                           " (by a full disk or a crash); it replays up to the line before\n")
          << shown;
      EXPECT_EQ(firstDifference(trace, tracesAtLineStarts[lineStart]), "") << shown;
    }
  }
  EXPECT_EQ(firstDifference(tracesAtLineStarts[recording.size()], wholeTrace), "");
}

// A disk that fills while the game records (here a file size limit, with
// its signal ignored, as a full disk refuses the write): said once, at the
// write that failed, and the game plays on to its end. What was written
// replays up to its cut.
TEST_F(Recording, AWriteErrorIsSaidOnceAndTheGamePlaysOn) {
  constexpr std::size_t kLimit = 512;  // ulimit -f 1: one block of 512 bytes in sh
  const std::string play = fileBytes(MOPSTER_SOURCE_DIR "/tests/replays/fall.play");
  // The script's name is in the header: one whose length puts the limit
  // inside a line, as a full disk mostly does.
  std::string name = "play.txt";
  std::string whole;
  for (; name.size() < 40; name.insert(0, "x")) {
    write(name, play);
    ASSERT_EQ(run("--headless --script " + name + " --record whole.txt --trace t.jsonl").code, 0);
    whole = read("whole.txt");
    ASSERT_GT(whole.size(), kLimit);
    if (whole[kLimit - 1] != '\n') break;
  }
  ASSERT_NE(whole[kLimit - 1], '\n');
  const std::string wholeTrace = read("t.jsonl");

  const Result r =
      run("--headless --script " + name + " --record cut.txt", "trap '' XFSZ && ulimit -f 1 &&");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err,
            "mopster: cannot write the recording to 'cut.txt' (File too large); the rest of the "
            "game is not recorded\n");
  const std::string cut = read("cut.txt");
  ASSERT_EQ(cut.size(), kLimit);
  EXPECT_EQ(withoutFirstLine(whole).substr(0, kLimit - cut.find('\n') - 1), withoutFirstLine(cut));

  const Result replay = run("--headless --script cut.txt --trace cut.jsonl");
  EXPECT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(count(replay.err, "\n"), 1) << replay.err;
  EXPECT_NE(replay.err.find("was cut short"), std::string::npos) << replay.err;
  const std::string trace = read("cut.jsonl");
  const long keys = count(cut.substr(0, cut.rfind('\n')), "\nkey ");
  EXPECT_GT(keys, 5) << cut;
  EXPECT_EQ(count(trace, "\"event\":\"poll\""), keys);
  EXPECT_EQ(firstDifference(throughPoll(trace, keys), throughPoll(wholeTrace, keys)), "");
}

// A script's name with a newline, a quote, a backslash and a terminal escape
// stays one header line, reads back whole, and the recording replays.
TEST_F(Recording, AScriptNameCannotAddALineToTheHeader) {
  const std::string name = "keys\nkey Q\"\\\x1b[2J.txt";
  write(name, "key Enter\nwait 500\nkey C\nkey P\nkey 1\nticks 20\nkey Right\nticks 20\n");
  const Result recorded = run("--headless --script '" + name + "' --record r.txt --trace t.jsonl");
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  const std::string recording = read("r.txt");
  const auto header = backends::headless::readHeader(recording);
  ASSERT_TRUE(header) << recording;
  EXPECT_EQ(header->script, name) << recording;
  EXPECT_EQ(count(recording, "\x1b"), 0) << recording;

  const Result replay = run("--headless --script r.txt --trace replay.jsonl");
  EXPECT_EQ(replay.code, 0) << replay.err << recording;
  EXPECT_EQ(firstDifference(read("replay.jsonl"), read("t.jsonl")), "");
}

}  // namespace
