#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game_run.h"
#include "tests/support/file_bytes.h"

namespace frontend_test {
namespace {

using testing_support::fileBytes;

// The real program, as a player would go through it: the instructions, the
// title, a game of room 1 left by Esc, the high scores, Esc at the menu.
TEST(ProgramPath, WholeRunFromInstructionsToExit) {
  TempDir dir;
  {
    std::ofstream script(dir.path() / "s.txt");
    script << "key Enter\n"
              "frames 10\n"
              "key C\n"  // keyboard control: the hero stands still without keys
              "frames 2\n"
              "key P\n"
              "key 1\n"
              "ticks 40\n"
              "key Right\n"
              "ticks 20\n"
              "key Esc\n"
              "wait 500\n"
              "key V\n"
              "wait 500\n"
              "key Esc\n";
  }
  const std::string command = "cd '" + dir.path().string() +
                              "' && '" MOPSTER_BINARY "' --headless --script s.txt --trace t.jsonl";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), 0) << command;

  std::vector<TraceRecord> trace = readTrace(fileBytes(dir.path() / "t.jsonl"));
  std::vector<std::string> names;
  long ticks = 0;
  bool walked = false;
  for (const TraceRecord& r : trace) {
    if (r.has("event") && !r.isEvent("poll")) names.push_back(r.text("event"));
    if (r.isTick()) {
      ++ticks;
      EXPECT_EQ(r.integer("room"), 1);
      if (r.integer("heroDX") == 1) walked = true;
    }
  }
  EXPECT_GE(ticks, 60);
  EXPECT_TRUE(walked) << "the right arrow never made the hero walk";

  // The landmarks of the run in their order.
  const std::vector<std::string> landmarks{"startup", "scoresLoaded", "menu", "level",
                                           "escape",  "menu",         "menu", "exit"};
  std::size_t at = 0;
  for (const std::string& name : names) {
    if (at < landmarks.size() && name == landmarks[at]) ++at;
  }
  EXPECT_EQ(at, landmarks.size()) << "stopped looking for \""
                                  << landmarks[std::min(at, landmarks.size() - 1)] << "\"";
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), "exit");
  // No HS.DAT was there: the default table was written.
  EXPECT_EQ(fileBytes(dir.path() / "HS.DAT"),
            "RIX\r\n 10000 \r\nRIX\r\n 8000 \r\nRIX\r\n 6000 \r\nRIX\r\n 5000 \r\nRIX\r\n 2000 "
            "\r\n\x1a");
}

}  // namespace
}  // namespace frontend_test
