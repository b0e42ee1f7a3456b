#include "content/texts.h"
#include "platform/platform.h"
#include "scores/score_screens.h"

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
