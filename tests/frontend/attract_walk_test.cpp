#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "game_run.h"

namespace frontend_test {
namespace {

using Position = std::pair<int, int>;

// Frame number -> where the hero stands after it.
std::map<int, Position> heroPath(const GameRun& run) {
  std::map<int, Position> path;
  for (const TraceRecord& f : run.frames("title")) {
    path[static_cast<int>(f.integer("frame"))] = {static_cast<int>(f.integer("heroX")),
                                                  static_cast<int>(f.integer("heroY"))};
  }
  return path;
}

constexpr int kLap = 584;

class AttractWalk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new GameRun(pastInstructions(558 + 2 * kLap + 10)); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static GameRun* run_;
};
GameRun* AttractWalk::run_ = nullptr;

TEST_F(AttractWalk, HeroReachesEachCornerOfTheWalkOnTime) {
  struct Case {
    int frame;
    Position at;
  };
  const Case cases[] = {
      {20, {50, 48}},     // top of the slide
      {50, {80, 78}},     // foot of the slide
      {221, {251, 78}},   // top of the ladder
      {251, {251, 108}},  // foot of the ladder
      {498, {4, 108}},    // foot of the shaft
      {558, {4, 48}},     // top of the shaft
  };
  std::map<int, Position> path = heroPath(*run_);
  for (const Case& c : cases) {
    ASSERT_TRUE(path.count(c.frame)) << "no title frame " << c.frame;
    EXPECT_EQ(path[c.frame], c.at) << "frame " << c.frame << ": hero at (" << path[c.frame].first
                                   << "," << path[c.frame].second << ")";
  }
}

TEST_F(AttractWalk, EveryLapAfterTheFirstTakes584Frames) {
  std::map<int, Position> path = heroPath(*run_);
  const Position shaftTop{4, 48};
  for (int f = 559; f < 558 + kLap; ++f) {
    ASSERT_TRUE(path.count(f + kLap)) << "no title frame " << f + kLap;
    EXPECT_NE(path[f], shaftTop) << "frame " << f << ": back at the top of the shaft too early";
    EXPECT_EQ(path[f], path[f + kLap]) << "frame " << f << " and frame " << f + kLap;
  }
  EXPECT_EQ(path[558 + kLap], shaftTop);
  EXPECT_EQ(path[558 + 2 * kLap], shaftTop);
}

TEST_F(AttractWalk, BarCarriesTheHeroFourPixelsAheadOfItUntilItStopsAt185) {
  std::vector<TraceRecord> frames = run_->frames("title");
  bool stopped = false;
  for (const TraceRecord& f : frames) {
    const long frame = f.integer("frame");
    const long heroX = f.integer("heroX");
    const long barX = f.integer("barX");
    if (frame > 558) break;  // the first lap is enough; the next one starts it again
    const bool onMiddleFloor = f.integer("heroY") == 78 && heroX >= 80;
    if (!onMiddleFloor) {
      // Before the ride the bar waits in its gap; after it, against the floor.
      EXPECT_EQ(barX, stopped ? 185 : 131) << "frame " << frame << " heroY " << f.integer("heroY");
    } else if (heroX <= 135) {
      EXPECT_EQ(barX, 131) << "frame " << frame << " heroX " << heroX;
    } else if (heroX <= 189) {
      EXPECT_EQ(barX, heroX - 4) << "frame " << frame << " heroX " << heroX;
      if (heroX == 189) stopped = true;
    } else {
      EXPECT_EQ(barX, 185) << "frame " << frame << " heroX " << heroX;
    }
  }
  EXPECT_TRUE(stopped) << "the hero never reached x 189 on the bar";
}

TEST_F(AttractWalk, BarJumpsBackToItsGapWhenTheNextLapStarts) {
  std::map<int, long> bar;
  for (const TraceRecord& f : run_->frames("title"))
    bar[static_cast<int>(f.integer("frame"))] = f.integer("barX");
  EXPECT_EQ(bar[558], 185);
  EXPECT_EQ(bar[559], 131);
}

// Each frame waits 50 counts of 1 ms before it moves, then lasts its 25 ms.
TEST_F(AttractWalk, EveryFrameWaitsFiftyCounts) {
  const std::vector<TraceRecord> frames = run_->frames("title");
  ASSERT_GE(frames.size(), 100u);
  for (std::size_t i = 1; i < 100; ++i) {
    EXPECT_DOUBLE_EQ(frames[i].number("t") - frames[i - 1].number("t"), 50.0 + 25.0)
        << "frame " << frames[i].integer("frame");
  }
}

TEST(AttractKey, KeyEndsTheFrameBeforeAnyMoveAndTheWalkGoesOnFromThere) {
  // The sound switch is pressed twice, far apart; the hero must lose exactly
  // one frame of walk for each press, and the frame count runs on.
  GameRun plain(pastInstructions(300));
  GameRun pressed(pastInstructions(100) + "key S\nframes 100\nkey S\nframes 100\n");

  std::map<int, Position> a = heroPath(plain);
  std::map<int, Position> b = heroPath(pressed);
  // The frames that a key ended have no frame line.
  std::vector<int> keyFrames;
  int expected = 1;
  for (const auto& entry : b) {
    for (; expected < entry.first; ++expected) keyFrames.push_back(expected);
    ++expected;
  }
  ASSERT_EQ(keyFrames.size(), 2u);
  EXPECT_EQ(keyFrames[0], 101);
  EXPECT_EQ(keyFrames[1], 202);
  for (const auto& [frame, at] : b) {
    const int lost = frame > keyFrames[1] ? 2 : frame > keyFrames[0] ? 1 : 0;
    if (frame - lost < 1) continue;
    EXPECT_EQ(at, a[frame - lost]) << "frame " << frame << " after " << lost << " key(s)";
  }
}

TEST(AttractKey, AllFourTitleTuneStringsAreQueuedBeforeTheFirstFrame) {
  GameRun run(pastInstructions(30));
  std::vector<TraceRecord> frames = run.frames("title");
  ASSERT_FALSE(frames.empty());
  const double firstFrameT = frames.front().number("t");
  int before = 0;
  int after = 0;
  long units = 0;
  std::vector<int> notes;
  for (const SoundRecord::Call& item : run.sound().calls) {
    ASSERT_FALSE(item.stop) << "the tune was stopped at " << item.t;
    (item.t < firstFrameT ? before : after) += 1;
    units += item.entry.units;
    if (item.entry.frequency != 0) notes.push_back(item.entry.frequency);
  }
  // The title tune makes 55 queue entries and lasts 5423 units, about 9.3 s,
  // from octave 3's C up to octave 5's C.
  EXPECT_EQ(before, 55);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(units, 5423);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.front(), 523);
  EXPECT_EQ(notes.back(), 2093);
}

}  // namespace
}  // namespace frontend_test
