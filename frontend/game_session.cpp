#include "frontend/game_session.h"

#include <string>

#include "engine/game.h"
#include "engine/play_game.h"
#include "frontend/escape_screen.h"
#include "frontend/level_select.h"
#include "frontend/program.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "scores/high_score_entry.h"
#include "scores/high_score_view.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"

namespace frontend {

void playSession(Program& program) {
  startGame(program.platform, program.s);
  engine::Game game{program.platform, program.sprites, program.s};
  for (;;) {
    program.platform.awaiting(platform::Awaiting::Play);
    switch (engine::playGame(game)) {
      case engine::GameEnd::ShowDue:
        runEscapeScreen(program.platform, program.sprites, program.s);
        levelUp(program.platform, program.s);
        applyLevelTable(program.platform, program.s);
        break;
      case engine::GameEnd::GameOver:
        highScoreCheck(program.platform, program.table, program.scoreFile, program.s.score);
        return;
      case engine::GameEnd::Escape:
        return;
    }
  }
}

void highScoreCheck(platform::Platform& platform, scores::HighScores& table,
                    scores::ScoreFile& scoreFile, long score) {
  int place = scores::placeFor(table, score);
  if (place == 0) return;
  platform.awaiting(platform::Awaiting::NameEntry);
  // A close during the entry keeps the score with the name typed so far.
  bool closed = false;
  std::string name = scores::enterName(platform, place, closed);
  scores::insertEntry(table, place, name, score);
  platform.event("highScore",
                 [&](platform::TraceLine& l) { l.add("place", place).add("name", name); });
  // A failed save has been reported by the scores code; the table in memory
  // still holds the new entry and play goes on.
  const bool saved = scoreFile.save(table);
  platform.event("scoresSaved", [&](platform::TraceLine& l) {
    if (!saved) l.add("ok", false);
  });
  if (closed) throw platform::QuitRequested{};
  scores::showTable(platform.screen(), table);
}

}  // namespace frontend
