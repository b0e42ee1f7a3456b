#include "engine/room_clear.h"

#include "content/screen_rules.h"
#include "content/tables.h"
#include "content/texts.h"
#include "platform/trace.h"

namespace engine {

namespace {

constexpr int kBonusStep = 100;
constexpr double kBlipHz = 200;
constexpr double kBlipTicks = 2;
constexpr int kStepPause = 100;
constexpr int kScorePause = 500;

// One figure of the count: a short blip, cut off as soon as the number is up.
void showBonusFigure(Game& g, long value) {
  platform::Screen& screen = g.screen();
  if (g.s.soundOn) g.platform.sound().tone(kBlipHz, kBlipTicks);
  screen.locate(12, 14);
  screen.writeFormatted(content::kBonusPattern, {value});
  g.platform.sound().tone(kBlipHz, 0);
}

}  // namespace

void roomClear(Game& g) {
  GameState& s = g.s;
  platform::Screen& screen = g.screen();
  screen.filledBox(91, 65, 210, 120, 0);
  screen.boxOutline(91, 65, 210, 120, 3);
  screen.locate(10, 14);
  screen.write(content::kBonusPoints);
  // The bonus is the oxygen left; it takes the count's place.
  s.oxygen = content::kOxygenLimit - s.oxygen;
  const long bonus = s.oxygen;
  const long steps = bonus / kBonusStep;
  for (long k = 1; k <= steps; ++k) {
    showBonusFigure(g, k * kBonusStep);
    g.platform.waitCounts(kStepPause);
  }
  showBonusFigure(g, bonus);
  s.score += bonus;
  screen.locate(14, 14);
  screen.write(content::kBonusScoreLabel);
  screen.writeNumber(s.score);
  g.platform.waitCounts(kScorePause);
  const int cleared = s.room;
  // Leaving the special room, the next-room step goes on with room 2.
  if (s.room == content::kSpecialRoom) s.room = 1;
  g.platform.event("roomClear", [&](platform::TraceLine& l) {
    l.add("room", cleared).add("bonus", bonus).add("score", s.score);
  });
}

}  // namespace engine
