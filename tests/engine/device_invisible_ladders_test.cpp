/*
 * Checks the invisible ladders of room 4 and the credit surprise that starts at one of them. A
 * ladder answers to an up or down request made at one exact height within three columns; the
 * device step starts the climb and the ordinary climbing step finishes it. The surprise runs
 * inside the single tick that starts the climb down from (68, 52), so colours and tones have to be
 * recorded while that tick is running. With a stick, the device step works on the sample read in
 * the tick before, so those tests set up one sample ahead.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/credit_line.h"
#include "platform/font8x8.h"
#include "room_fixture.h"

namespace engine {
namespace {

using engine_test::RoomFixture;

struct Room4 : RoomFixture {
  explicit Room4(bool joystick = false) {
    enter(4);
    s.joystickMode = joystick;
  }
  void ask(int dy) { arrow(dy < 0 ? platform::keys::kUp : platform::keys::kDown); }
  // Ends as soon as a tick leaves him on foot, so the climb must begin in the first tick, or be
  // under way already. The 200 ticks bound the longest climb, 129 pixels between 47 and 176.
  TickResult climbToTheEnd() {
    TickResult r;
    for (int t = 0; t < 200 && r.kind == TickResult::Kind::Continue; ++t) {
      r = tick();
      if (s.heroState == HeroState::OnFoot) break;
    }
    return r;
  }
};

// The invisible ladders: an exact heroY, heroX strictly between two bounds,
// and the heroY where the climb ends.
struct Trigger {
  int dy;
  int heroY;
  // Both bounds are outside the spot: 66 and 70 mean that 67, 68 and 69 work.
  int afterX;
  int beforeX;
  int leadsTo;
};
// The last four entries are the ways back down of four of the five climbs above them. The climb
// from 176 to 138 has no way down in this table.
constexpr std::array<Trigger, 9> kTriggers{{
    {-1, 97, 66, 70, 52},
    {-1, 176, 0, 4, 47},
    {-1, 176, 85, 89, 138},
    {-1, 178, 273, 277, 151},
    {-1, 129, 307, 311, 56},
    {1, 52, 66, 70, 97},
    {1, 47, 0, 4, 176},
    {1, 151, 273, 277, 178},
    {1, 56, 307, 311, 129},
}};

TEST(InvisibleLadders, EachWorksAtItsExactSpotAndNotOnePixelOff) {
  for (const Trigger& c : kTriggers) {
    // Runs from bound to bound inclusive, so both near misses and every column between them are
    // tried, each in a fresh room.
    for (int x = c.afterX; x <= c.beforeX; ++x) {
      const bool inside = x > c.afterX && x < c.beforeX;
      Room4 f;
      f.putHero(x, c.heroY);
      f.ask(c.dy);
      ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue) << "trigger " << c.heroY << " x " << x;
      // Taken: the device moves him one pixel and the climbing step one more.
      EXPECT_EQ(f.s.heroState, inside ? HeroState::Climbing : HeroState::OnFoot)
          << "trigger " << c.heroY << " dy " << c.dy << ", x " << x;
      // Two steps in the first tick: an up climb from 97 stands at 95, a down climb from 52 at 54.
      EXPECT_EQ(f.s.heroY, c.heroY + (inside ? 2 * c.dy : 0))
          << "trigger " << c.heroY << " dy " << c.dy << ", x " << x;
    }
  }
}

TEST(InvisibleLadders, EachClimbEndsOnTheFloorItLeadsTo) {
  for (const Trigger& c : kTriggers) {
    Room4 f;
    f.s.soundOn = false;
    // The middle of the three working columns. The climb must keep him in it, as checked at the
    // end.
    f.putHero(c.afterX + 2, c.heroY);
    f.ask(c.dy);
    ASSERT_EQ(f.climbToTheEnd().kind, TickResult::Kind::Continue) << "trigger " << c.heroY;
    EXPECT_EQ(f.s.heroState, HeroState::OnFoot) << "trigger " << c.heroY << " dy " << c.dy;
    EXPECT_EQ(f.s.heroY, c.leadsTo) << "trigger " << c.heroY << " dy " << c.dy;
    EXPECT_EQ(f.s.heroX, c.afterX + 2);
  }
}

TEST(InvisibleLadders, TypedLettersNeverWorkThem) {
  struct Case {
    std::string key;
    int heroY;
    int heroX;
  };
  // An extended arrow key ends in the same byte as one of these letters, H for up and P for down.
  // Both heroes stand on working spots, so only the missing prefix keeps the ladders still.
  for (const Case& c : {Case{"H", 97, 68}, Case{"P", 47, 2}}) {
    Room4 f;
    f.putHero(c.heroX, c.heroY);
    f.key(c.key);
    f.ticks(3);
    EXPECT_EQ(f.s.heroState, HeroState::OnFoot) << "key " << c.key;
    EXPECT_EQ(f.s.heroY, c.heroY) << "key " << c.key;
  }
}

TEST(InvisibleLadders, TheStickIsReadFromTheSampleOfTheTickBefore) {
  Room4 f(true);
  f.putHero(2, 47);
  f.stick(60, 60);
  f.tick();
  // This tick reads the new sample, but only after the device step has acted on the centred one.
  // The push therefore takes effect in the tick after.
  f.stick(60, 250);
  f.tick();
  EXPECT_EQ(f.s.heroState, HeroState::OnFoot) << "the device still sees the centred sample";
  EXPECT_EQ(f.s.heroY, 47);
  f.tick();
  EXPECT_EQ(f.s.heroState, HeroState::Climbing);
  EXPECT_EQ(f.s.heroY, 49) << "one pixel from the device, one from the climbing step";
}

// The stick's rest position, 20 to 120, works no invisible ladder; 19 and
// 121 do, from the spots at the left edge.
TEST(InvisibleLadders, TheStickWorksThemOnlyOutsideItsRestPosition) {
  struct Case {
    int stickY;
    int heroY;  // an up spot at 176, a down spot at 47
    bool climbs;
  };
  for (const Case c :
       {Case{19, 176, true}, Case{20, 176, false}, Case{120, 47, false}, Case{121, 47, true}}) {
    Room4 f(true);
    f.putHero(2, c.heroY);
    f.stick(60, 60);
    f.platform.readAxis(0);  // the sample the first tick's device sees
    f.stick(60, c.stickY);
    // The first tick's device step sees the centred sample and the second one sees stickY, so two
    // ticks are the least that can show a climb.
    f.ticks(2);
    EXPECT_EQ(f.s.heroState, c.climbs ? HeroState::Climbing : HeroState::OnFoot)
        << "stick y " << c.stickY;
    if (!c.climbs) {
      EXPECT_EQ(f.s.heroY, c.heroY) << "stick y " << c.stickY;
    }
  }
}

TEST(InvisibleLadders, TheSurprisePaysOnlyWhileNothingWasTypedAtTheMenu) {
  struct Case {
    std::string typed;
    long bonus;
  };
  for (const Case& c : {Case{"", 10000}, Case{"RI", 0}, Case{"A-DDM", 0}}) {
    Room4 f;
    // A score other than zero shows that the bonus is added to the score and does not replace it.
    f.s.score = 750;
    f.s.typedCode = c.typed;
    f.putHero(68, 52);
    f.ask(1);
    // A copy taken before the tick, so that it can be compared with the robots' columns
    // afterwards.
    const auto robotsBefore = f.s.robotX.values;
    ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue);
    EXPECT_EQ(f.s.score, 750 + c.bonus) << "typed \"" << c.typed << "\"";
    // The surprise leaves this same code whatever was typed, and the last case shows that it pays
    // nothing with this code. That is what stops a second payment below.
    EXPECT_EQ(f.s.typedCode, "A-DDM") << "typed \"" << c.typed << "\"";
    EXPECT_EQ(f.s.robotX.values, robotsBefore) << "no robot moves in the surprise's tick";
    EXPECT_EQ(f.s.heroY, 54) << "the climb goes on in the same tick";
    const auto events = f.events("creditSurprise");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find(c.bonus ? "\"paid\":true" : "\"paid\":false"), std::string::npos)
        << events[0];

    // The second visit to the spot pays nothing more.
    ASSERT_EQ(f.climbToTheEnd().kind, TickResult::Kind::Continue);
    ASSERT_EQ(f.s.heroY, 97);
    // He has climbed down to 97 by now and is put back on the spot to start the surprise again.
    f.putHero(68, 52);
    f.ask(1);
    f.tick();
    EXPECT_EQ(f.s.score, 750 + c.bonus) << "typed \"" << c.typed << "\", second time";
  }
}

TEST(InvisibleLadders, TheSurpriseRunsThreeHundredAndTwentyColoursWithRisingTones) {
  for (const bool soundOn : {true, false}) {
    Room4 f;
    f.s.soundOn = soundOn;
    // Begins with another palette, so that palette 1 at the end proves the surprise set it.
    f.platform.screen().setPalette(0);  // the surprise ends with the play colours either way
    f.putHero(68, 52);
    f.ask(1);
    // Drops the calls made while the room was set up, so that index 0 is the first tone of the
    // surprise.
    f.sound.calls.clear();
    // Each background colour is on the screen while some game time passes.
    std::vector<int> shown;
    // (A tone may make time pass as well; a colour seen twice running counts once.)
    f.backend.onTimePasses = [&] {
      const int colour = f.platform.screen().background();
      if (shown.empty() || shown.back() != colour) shown.push_back(colour);
    };
    f.tick();
    f.backend.onTimePasses = nullptr;
    // At least 320 and not exactly, because time that passes after the last change may add the
    // final background colour to the list.
    ASSERT_GE(shown.size(), 320u) << "sound " << soundOn;
    for (std::size_t i = 0; i < 320; ++i) {
      // The colours run from 0 to 15 and start again, 20 passes of 16 making 320 changes. Change
      // 17 is colour 1 of the second pass.
      ASSERT_EQ(shown[i], static_cast<int>(i % 16)) << "change " << i << " sound " << soundOn;
    }
    std::vector<int> tones;
    for (const auto& call : f.sound.calls) {
      if (!call.stop) tones.push_back(call.entry.frequency);
    }
    // Climbing tones are only made in robot 1's ticks, and no robot moved.
    ASSERT_EQ(tones.size(), soundOn ? 320u : 0u) << "sound " << soundOn;
    if (soundOn) {
      // The tones checked here fit 40 + pass * colour: 40 + 1 * 15 = 55, 40 + 2 * 1 = 42 and 40 +
      // 20 * 15 = 340. Colour 0 gives 40 in any pass.
      EXPECT_EQ(tones[0], 40);
      EXPECT_EQ(tones[15], 55) << "pass 1, colour 15";
      EXPECT_EQ(tones[16], 40) << "pass 2, colour 0";
      EXPECT_EQ(tones[17], 42) << "pass 2, colour 1";
      EXPECT_EQ(tones[319], 340) << "pass 20, colour 15";
      EXPECT_EQ(f.sound.calls[0].entry.units, 3) << "0.1 clock ticks";
    }
    EXPECT_EQ(f.platform.screen().background(), 0);
    EXPECT_EQ(f.platform.screen().palette(), 1);
  }
}

TEST(InvisibleLadders, TheSurpriseWritesTheCreditLineAcrossTheTopRow) {
  // Forty characters of 8 pixels fill the 320 columns; a longer line would send the pixel checks
  // below off the right edge.
  static_assert(content::kCreditLine.size() <= 40, "one row of the grid");
  Room4 f;
  f.putHero(68, 52);
  f.ask(1);
  f.tick();
  for (std::size_t i = 0; i < content::kCreditLine.size(); ++i) {
    // The cast keeps a character above 127 from becoming a negative number where char is signed.
    const auto& glyph = platform::glyph(static_cast<std::uint8_t>(content::kCreditLine[i]));
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        // Bit 7 is the leftmost pixel of a glyph row, so column 0 shifts by 7 and column 7 by 0.
        // Clear bits must be black, which means the text replaces the picture behind it.
        const int want = (glyph[row] >> (7 - col)) & 1 ? 3 : 0;
        ASSERT_EQ(f.pixel(static_cast<int>(i) * 8 + col, row), want)
            << "character " << i << " '" << content::kCreditLine[i] << "'";
      }
    }
  }
}

}  // namespace
}  // namespace engine
