#include "engine/room4_invisible_ladders.h"

#include <array>
#include <string>

#include "content/credit_line.h"
#include "content/screen_rules.h"
#include "engine/hero_sprite.h"
#include "engine/key_reduce.h"
#include "platform/trace.h"

namespace engine {

namespace {

// A spot where up or down starts a climb with no ladder drawn: an exact
// heroY and a heroX strictly between two bounds.
struct Trigger {
  int heroY;
  int afterX;
  int beforeX;
};

constexpr std::array<Trigger, 5> kUpTriggers{{
    {97, 66, 70},
    {176, 0, 4},
    {176, 85, 89},
    {178, 273, 277},
    {129, 307, 311},
}};
// The first one, at the top of the climb from heroY 97, is the surprise.
constexpr std::array<Trigger, 4> kDownTriggers{{
    {52, 66, 70},
    {47, 0, 4},
    {151, 273, 277},
    {56, 307, 311},
}};

constexpr long kSurpriseBonus = 10000;
constexpr int kColourHoldCounts = 5;
// Marks the surprise as paid; the menu never leaves five characters here.
constexpr const char* kPaidMark = "A-DDM";

template <std::size_t N>
int findTrigger(const std::array<Trigger, N>& triggers, const GameState& s) {
  for (std::size_t i = 0; i < N; ++i) {
    const Trigger& t = triggers[i];
    if (s.heroY == t.heroY && s.heroX > t.afterX && s.heroX < t.beforeX) return static_cast<int>(i);
  }
  return -1;
}

void startClimb(Game& g, int dy) {
  g.s.heroState = HeroState::Climbing;
  g.s.heroDY = dy;
  xorHero(g);
  g.s.heroY += dy;
  xorHero(g);
}

// The credit line, then twenty passes through the sixteen background colours
// with a rising tone, and once in a game ten thousand points.
void creditSurprise(Game& g) {
  GameState& s = g.s;
  platform::Screen& screen = g.screen();
  screen.locate(1, 1);
  screen.write(content::kCreditLine);
  for (int pass = 1; pass <= 20; ++pass) {
    for (int colour = 0; colour <= 15; ++colour) {
      if (s.soundOn) g.platform.sound().tone(pass * colour + 40, 0.1);
      screen.setBackground(colour);
      // Each colour is held about as long as its tone, so the colours are
      // seen and keep step with the tones, with the sound on or off.
      g.platform.waitCounts(kColourHoldCounts);
    }
  }
  // Typed menu characters also keep the points back; the score on the status
  // line catches up at the next change.
  const bool paid = s.typedCode.empty();
  if (paid) s.score += kSurpriseBonus;
  s.typedCode = kPaidMark;
  screen.setBackground(0);
  screen.setPalette(1);
  g.platform.event("creditSurprise", [&](platform::TraceLine& l) { l.add("paid", paid); });
}

enum class Wish { None, Up, Down };

// The keyboard is polled here in place of the on-foot handler. A one-character
// key is left for it untouched, so a typed H or P never works these ladders.
Wish readWish(Game& g) {
  GameState& s = g.s;
  if (s.joystickMode) {
    // The vertical axis of the previous tick's sample; no new sample is taken.
    s.stickY = g.platform.readAxis(1);
    if (s.stickY < content::kStickLow) return Wish::Up;
    if (s.stickY > content::kStickHigh) return Wish::Down;
    return Wish::None;
  }
  s.lastKey = g.platform.pollKey();
  if (s.lastKey.size() == 1) return Wish::None;
  s.lastKey = reduceKey(s.lastKey);
  if (isScan(s.lastKey, platform::keys::kUp)) return Wish::Up;
  if (isScan(s.lastKey, platform::keys::kDown)) return Wish::Down;
  return Wish::None;
}

}  // namespace

DeviceResult invisibleLaddersStep(Game& g) {
  if (g.s.heroState != HeroState::OnFoot) return DeviceResult::ToRobots;
  const Wish wish = readWish(g);
  if (wish == Wish::Up) {
    if (findTrigger(kUpTriggers, g.s) >= 0) startClimb(g, -1);
  } else if (wish == Wish::Down) {
    const int found = findTrigger(kDownTriggers, g.s);
    if (found >= 0) startClimb(g, 1);
    if (found == 0) {
      creditSurprise(g);
      return DeviceResult::ToStateStep;
    }
  }
  return DeviceResult::ToRobots;
}

}  // namespace engine
