/*
 * Runs the game from start-up to the exit code. The state, score table and score file are created
 * once and shared by reference through Program, so a session and the menu work on the same
 * objects. The menu loop turns each key into an action, and drawing the menu again is its job
 * after a session or the score table.
 */
#include "frontend/run.h"

#include <string>

#include "engine/game_state.h"
#include "frontend/attract_loop.h"
#include "frontend/game_session.h"
#include "frontend/menu.h"
#include "frontend/menu_keys.h"
#include "frontend/program.h"
#include "frontend/startup.h"
#include "frontend/title_screen.h"
#include "platform/platform.h"
#include "scores/high_score_view.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"

namespace frontend {

namespace {

// The menu waits for a key, acts on it and waits again, until Esc. Until the
// first P or V the title's walk goes on while it waits.
int menuLoop(Program& program, AttractWalk& walk) {
  platform::Platform& platform = program.platform;
  platform::Screen& screen = platform.screen();
  for (;;) {
    platform.event("menu");
    platform.awaiting(platform::Awaiting::Menu);
    // handleMenuKey sets titleDone on P or V. S and C leave it alone, so the walk continues after
    // them.
    std::string key = program.s.titleDone
                          ? platform.waitKey()
                          : attractUntilKey(platform, program.sprites, program.s, walk);
    switch (handleMenuKey(platform, program.s, key)) {
      case MenuAction::Exit:
        return 0;
      case MenuAction::WaitAgain:
        // handleMenuKey has already redrawn the lines that changed.
        break;
      case MenuAction::Play:
        playSession(program);
        drawMenu(screen, program.s);
        break;
      case MenuAction::View:
        scores::showTable(screen, program.table);
        drawMenu(screen, program.s);
        break;
    }
  }
}

}  // namespace

int run(platform::Platform& platform, const std::filesystem::path& scoreDir) {
  engine::GameState s;
  scores::HighScores table;
  scores::ScoreFile scoreFile(scoreDir);
  const content::Sprites sprites = startUp(platform, scoreFile, s, table);
  // Program mostly holds references, so the objects it names must live until menuLoop returns.
  Program program{platform, s, sprites, table, scoreFile};

  drawTitle(platform, sprites, s);
  // Created outside the loop so that one walk carries on from key to key.
  AttractWalk walk;
  return menuLoop(program, walk);
}

}  // namespace frontend
