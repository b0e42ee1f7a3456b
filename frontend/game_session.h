#pragma once

#include "scores/high_scores.h"
#include "scores/score_file.h"

namespace platform {
class Platform;
}

namespace frontend {

struct Program;

// One game from the level question to its end: rooms, escapes with their
// shows and level ups, and after a game over the high-score check. The menu
// follows, drawn over whatever the game left on the screen.
void playSession(Program& program);

// After a game over: a score that beats a table score takes its place with
// the name typed, the file is written and the table shown. A score that makes
// no place changes nothing and shows nothing.
void highScoreCheck(platform::Platform& platform, scores::HighScores& table,
                    scores::ScoreFile& scoreFile, long score);

}  // namespace frontend
