/*
 * Takes the program from the text page to a cleared graphics screen, filling the caller's state
 * and score table on the way and returning the sprites. The order matters: the instructions stay
 * up during the score load, and the graphics mode is entered before the sprites are built on that
 * screen.
 */
#include "frontend/startup.h"

#include "engine/game_state.h"
#include "frontend/instructions_screen.h"
#include "platform/platform.h"
#include "scores/high_score_store.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"

namespace frontend {

namespace {

constexpr int kBlackBackground = 0;
constexpr int kCyanMagentaWhite = 1;

}  // namespace

content::Sprites startUp(platform::Platform& platform, scores::ScoreFile& scoreFile,
                         engine::GameState& s, scores::HighScores& table) {
  platform::Screen& screen = platform.screen();
  showInstructions(screen);
  platform.event("startup");

  bool repaired = false;
  // The load ends in the wait for any key.
  platform.awaiting(platform::Awaiting::AnyKey);
  table = scores::loadAtStartup(platform, scoreFile, repaired);
  // Sent after the load, which sets the flag reported here.
  platform.event("scoresLoaded", [&](platform::TraceLine& l) { l.add("repaired", repaired); });

  platform.enableButtons();
  engine::resetMovers(s);
  s.soundOn = true;
  const platform::PlaySettings kept = platform.playSettings();
  // A kept setting wins; an unset one leaves the value already in the state, which for sound is
  // on.
  s.soundOn = kept.soundOn.value_or(s.soundOn);
  s.joystickMode = kept.joystickControl.value_or(s.joystickMode);

  screen.enterGraphics();
  screen.setBackground(kBlackBackground);
  screen.setPalette(kCyanMagentaWhite);
  content::Sprites sprites = content::buildSprites(screen);
  // Clears whatever building the sprites may have left on the screen.
  screen.clear();
  return sprites;
}

}  // namespace frontend
