/*
 * Loads the score table at start-up and then holds the program at a key prompt, so the file has
 * been dealt with before the player can go on.
 */
#include "scores/high_score_store.h"

#include "content/texts.h"
#include "platform/platform.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"

namespace scores {

HighScores loadAtStartup(platform::Platform& platform, ScoreFile& file, bool& repaired) {
  HighScores table = file.load(repaired);
  pressAnyKey(platform);
  return table;
}

void pressAnyKey(platform::Platform& platform) {
  auto& screen = platform.screen();
  // Keys pressed while the instructions were shown are forgotten.
  platform.flushKeys();
  screen.locate(25, 26);
  screen.write(content::kPressAnyKey);
  platform.waitKey();
}

}  // namespace scores
