#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "engine/game_state.h"
#include "frontend/game_session.h"
#include "frontend/startup.h"
#include "game_run.h"
#include "platform/platform.h"
#include "scores/high_score_file.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"

namespace frontend_test {
namespace {

std::vector<std::string> polledKeys(const std::string& trace) {
  std::vector<std::string> keys;
  for (const TraceRecord& r : readTrace(trace))
    if (r.isEvent("poll")) keys.push_back(r.text("key"));
  return keys;
}

// A key typed while the instructions were read is forgotten: "Press any key
// to Continue..." waits for a key pressed after it appeared.
TEST(StartUpPrompt, AKeyTypedBeforeThePromptDoesNotAnswerIt) {
  TempDir dir;
  backends::headless::HeadlessBackend backend(backends::headless::parseScript("wait 500\nkey b\n"));
  platform::Platform platform(backend);
  std::ostringstream trace;
  platform.setTrace(&trace);
  platform.input().keys.push("a");  // already waiting when the high scores load
  engine::GameState s;
  scores::HighScores table;
  scores::ScoreFile scoreFile(dir.path());
  frontend::startUp(platform, scoreFile, s, table);
  EXPECT_EQ(polledKeys(trace.str()), std::vector<std::string>{"b"});
  EXPECT_GE(platform.nowMs(), 500.0) << "the prompt was answered before the key came";
  EXPECT_EQ(platform.input().keys.size(), 0u);
}

// The headless machine, noting whether the text cursor shows each time the
// game looks for a key.
struct CursorWatch final : platform::Backend {
  explicit CursorWatch(const std::string& script)
      : inner(backends::headless::parseScript(script)) {}
  void pump(platform::Input& input, const platform::GameClock& clock) override {
    if (screen) shown.push_back(screen->cursorVisible());
    inner.pump(input, clock);
  }
  void sleepUntil(platform::Input& input, const platform::GameClock& clock) override {
    inner.sleepUntil(input, clock);
  }
  double idle(platform::Input& input, const platform::GameClock& clock) override {
    return inner.idle(input, clock);
  }
  void present(const platform::Screen& s) override {
    screen = &s;
    inner.present(s);
  }

  backends::headless::HeadlessBackend inner;
  const platform::Screen* screen = nullptr;
  std::vector<bool> shown;
};

// The title and the menu hide the cursor; the name entry shows it for as
// long as it waits for the name's keys.
TEST(NameEntry, TheCursorShowsWhileTheNameIsTyped) {
  TempDir dir;
  CursorWatch backend("type AB\nwait 300\nkey Backspace\nkey Enter\n");
  platform::Platform platform(backend);
  platform.screen().enterGraphics();
  platform.screen().setCursorVisible(false);
  scores::HighScores table = scores::defaultTable();
  scores::ScoreFile scoreFile(dir.path());
  frontend::highScoreCheck(platform, table, scoreFile, 9000);
  ASSERT_EQ(table.hiName(2), "A");
  ASSERT_GE(backend.shown.size(), 4u) << "the entry looked for a key fewer times than keys came";
  for (std::size_t i = 0; i < backend.shown.size(); ++i) {
    EXPECT_TRUE(backend.shown[i]) << "look for key " << i + 1 << " of " << backend.shown.size();
  }
}

}  // namespace
}  // namespace frontend_test
