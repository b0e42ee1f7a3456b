/*
 * Plays the game-over high-score step with scripted keys on a headless backend and compares its
 * four outputs: the table in memory, the bytes of HS.DAT, the trace events and the screen text.
 * Check does all of its work in its constructor, so most tests build one and then only read its
 * members. The test of a closed entry sets up the same parts by hand, because there the step ends
 * by throwing. The last test plays a whole game instead, to see what follows a game over with no
 * score.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "frontend/game_session.h"
#include "game_run.h"
#include "platform/platform.h"
#include "scores/high_score_entry.h"
#include "scores/high_score_file.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"
#include "tests/support/screen_text.h"

namespace frontend_test {
namespace {

// The game-over step on its own, with the name typed by `script`.
struct Check {
  // The step has returned by the time the constructor ends, so a script given here must finish the
  // name entry if the score earns one. Otherwise the script's end throws QuitRequested out of the
  // constructor and no Check exists to look at.
  Check(const std::string& script, long score,
        std::optional<std::filesystem::path> scoreDir = std::nullopt)
      : backend(backends::headless::parseScript(script)),
        scoreFile(scoreDir.value_or(dir.path()), [](const std::string&) {}) {
    platform.screen().enterGraphics();
    // Set before the step, since its events are written while it runs, and parsed only after it
    // returns.
    platform.setTrace(&traceText);
    frontend::highScoreCheck(platform, table, scoreFile, score);
    trace = readTrace(traceText.str());
  }
  // Binary mode keeps the \r\n pairs and the closing \x1a as written. A missing file gives an
  // empty string. It reads from `dir`, even when the constructor was given another folder to save
  // in.
  std::string file() const {
    std::ifstream in(dir.path() / "HS.DAT", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::vector<std::string> events() const {
    std::vector<std::string> names;
    // Polls are left out so that the number of keys typed does not change the list; the other
    // events keep their order.
    for (const TraceRecord& r : trace)
      if (r.has("event") && !r.isEvent("poll")) names.push_back(r.text("event"));
    return names;
  }

  // Members are built in this order: `dir` must come before `scoreFile`, which takes its path, and
  // `backend` before `platform`.
  TempDir dir;
  backends::headless::HeadlessBackend backend;
  scores::ScoreFile scoreFile;
  platform::Platform platform{backend};
  scores::HighScores table = scores::defaultTable();
  std::ostringstream traceText;
  std::vector<TraceRecord> trace;
};

TEST(HighScoreCheck, ScoreTakesThePlaceBelowEveryScoreItDoesNotBeat) {
  struct Case {
    long score;
    int place;  // 0: no entry
  };
  // The default scores are 10000, 8000, 6000, 5000 and 2000, and a tie ranks below the older
  // entry. So 5000 has four scores at or above it and lands fifth, while 5001 has three and lands
  // fourth; 2000 only equals the last and gets no place.
  const Case cases[] = {{0, 0},    {2000, 0}, {2001, 5}, {5000, 5}, {5001, 4},
                        {7000, 3}, {8000, 3}, {8001, 2}, {10001, 1}};
  for (const Case& c : cases) {
    Check check("type ANNA\nkey Enter\n", c.score);
    if (c.place == 0) {
      EXPECT_EQ(check.table, scores::defaultTable()) << "score " << c.score;
      EXPECT_TRUE(check.events().empty()) << "score " << c.score;
      EXPECT_FALSE(std::filesystem::exists(check.dir.path() / "HS.DAT")) << "score " << c.score;
      continue;
    }
    EXPECT_EQ(check.table.hiName(c.place), "ANNA") << "score " << c.score;
    EXPECT_EQ(check.table.hiScore(c.place), c.score) << "score " << c.score;
    ASSERT_EQ(check.events(), (std::vector<std::string>{"highScore", "scoresSaved"}));
    for (const TraceRecord& r : check.trace) {
      if (r.isEvent("highScore")) {
        EXPECT_EQ(r.integer("place"), c.place) << "score " << c.score;
      }
    }
  }
}

// The trace says whether the table reached the file: a failed save is
// marked, a good one is not.
TEST(HighScoreCheck, TheTraceTellsAFailedSave) {
  for (const bool fails : {false, true}) {
    // /proc takes no new files, even from root, so the save fails whoever runs the test.
    Check check("type ANNA\nkey Enter\n", 9000,
                fails ? std::optional<std::filesystem::path>("/proc") : std::nullopt);
    int saves = 0;
    for (const TraceRecord& r : check.trace) {
      if (!r.isEvent("scoresSaved")) continue;
      ++saves;
      // The field is present only after a failure, and then it is false. That is why has() differs
      // between the two runs while flag() is false in both.
      EXPECT_EQ(r.has("ok"), fails);
      EXPECT_FALSE(r.flag("ok"));
    }
    // Without this count, a trace with no save record at all would pass the loop above.
    EXPECT_EQ(saves, 1) << (fails ? "failing" : "working") << " save";
  }
}

TEST(HighScoreCheck, SevenThousandGoesThirdAndPushesTwoThousandOut) {
  Check check("type ANNA\nkey Enter\n", 7000);
  EXPECT_EQ(check.file(),
            "RIX\r\n 10000 \r\nRIX\r\n 8000 \r\nANNA\r\n 7000 \r\nRIX\r\n 6000 \r\nRIX\r\n 5000 "
            "\r\n\x1a");
  const platform::Screen& screen = check.platform.screen();
  EXPECT_EQ(testing_support::cellText(screen, 5, 14, 11), "High Scores");
  // Place n is on row 7 + n, so the third is on row 10. The name is padded to ten columns, then
  // come a space, the dash and the score right-aligned in eight.
  EXPECT_EQ(testing_support::cellText(screen, 10, 8, 20), "ANNA       -    7000");
  EXPECT_EQ(testing_support::cellText(screen, 12, 8, 20), "RIX        -    5000");
}

TEST(HighScoreCheck, NameEntryKeys) {
  struct Case {
    const char* script;
    const char* name;
    const char* left;  // the key still waiting afterwards
  };
  const Case cases[] = {
      {"type ABCDEFGHIJKL\n", "ABCDEFGHIJ", "K"},         // the tenth key ends it
      {"key Backspace\ntype AB\nkey Enter\n", "AB", ""},  // nothing to take back yet
      {"type ABC\nkey Backspace\ntype D\nkey Enter\n", "ABD", ""},
      {"type A,B\nkey Enter\n", "AB", ""},           // a comma never enters
      {"type ,,,,,ABCDEFGHIJ\n", "ABCDEFGHIJ", ""},  // nor counts
      {"key Enter\n", "", ""},
  };
  for (const Case& c : cases) {
    // 9000 lies between 10000 and 8000, so the name is always looked up at place 2.
    Check check(c.script, 9000);
    std::vector<TraceRecord> entries;
    for (const TraceRecord& r : check.trace)
      if (r.isEvent("highScore")) entries.push_back(r);
    ASSERT_EQ(entries.size(), 1u) << c.script;
    EXPECT_EQ(entries[0].text("name"), c.name) << c.script;
    EXPECT_EQ(check.table.hiName(2), c.name) << c.script;
    // Read the buffer itself: a poll would end the finished script's run.
    EXPECT_EQ(check.platform.input().keys.pop(), c.left) << c.script;
  }
}

// The harness's close (its `quit`, or the script's end) during the entry
// keeps the new score, with the name typed so far, as the window's close
// and Ctrl+C do; then the run ends.
TEST(HighScoreCheck, AClosedEntryKeepsTheNameTypedSoFarAndEndsTheRun) {
  struct Case {
    const char* script;
    const char* name;
  };
  const Case cases[] = {
      {"type AB\nwait 100\nquit\n", "AB"},
      {"type AB\n", "AB"},  // the script's end
      {"type ABC\nkey Backspace\nwait 100\nquit\n", "AB"},
      {"quit\n", ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    backends::headless::HeadlessBackend backend(backends::headless::parseScript(c.script));
    scores::ScoreFile scoreFile(dir.path(), [](const std::string&) {});
    platform::Platform platform{backend};
    platform.screen().enterGraphics();
    std::ostringstream traceText;
    platform.setTrace(&traceText);
    scores::HighScores table = scores::defaultTable();
    // The exception may leave the step only after the save; the file and the events are compared
    // below to prove it.
    EXPECT_THROW(frontend::highScoreCheck(platform, table, scoreFile, 9000),
                 platform::QuitRequested)
        << c.script;
    // The expected bytes come from the default table with the entry put in at place 2, so a
    // backspaced letter or a lost score would show as a difference.
    scores::HighScores want = scores::defaultTable();
    scores::insertEntry(want, 2, c.name, 9000);
    std::ifstream in(dir.path() / "HS.DAT", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), scores::fileBytes(want)) << c.script;
    std::vector<std::string> events;
    for (const TraceRecord& r : readTrace(traceText.str()))
      if (r.has("event") && !r.isEvent("poll")) events.push_back(r.text("event"));
    EXPECT_EQ(events, (std::vector<std::string>{"highScore", "scoresSaved"})) << c.script;
  }
}

TEST(HighScoreCheck, ScoreZeroAfterAGameOverGoesStraightToTheMenuOverTheRoom) {
  // Keyboard control and no keys: the hero stands until the oxygen runs out,
  // three times over.
  GameRun run(pastInstructions() + "key c\nkey P\nkey 1\nwait 600000\n");
  std::vector<std::string> names = run.eventNames();
  auto over = std::find(names.begin(), names.end(), "gameOver");
  ASSERT_NE(over, names.end()) << "no game over";
  // Guards the dereference that follows, in case the game over is the last event.
  ASSERT_NE(over + 1, names.end());
  EXPECT_EQ(*(over + 1), "menu");
  EXPECT_EQ(std::count(names.begin(), names.end(), "highScore"), 0);
  const platform::Screen& screen = run.screen();
  // Both texts are read from the same final screen: the menu is drawn without wiping the message.
  EXPECT_EQ(testing_support::cellText(screen, 13, 17, 9), "GAME OVER");
  EXPECT_EQ(testing_support::cellText(screen, 20, 10, 16), "P   -  Play game");
  EXPECT_FALSE(screen.cursorVisible());
}

}  // namespace
}  // namespace frontend_test
