/*
 * Runs the escape screen for a chosen level on a ShowStage and checks the halftime show that
 * follows. Each test builds its own stage and calls runEscape, which plays the show to its end;
 * only then does it read the results. Positions and times come from the trace records, drawing
 * from the pictures the backend kept of single frames, and the final scene from the platform's
 * screen. The trace records sit in a vector, so frame n is at index n - 1, while the backend's
 * pictures are looked up by n itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/halftime_shows.h"
#include "platform/bit_block.h"
#include "show_stage.h"
#include "tests/support/screen_text.h"

namespace frontend_test {
namespace {

struct Spot {
  int frame;
  int heroX;
  int heroY;
};

// Checks that the record at a spot's index really carries that frame number before comparing
// positions, so a lost or doubled frame is not reported as a wrong path. A failing ASSERT leaves
// only this helper; the test that called it goes on.
void expectHeroPath(const std::vector<TraceRecord>& frames, const std::vector<Spot>& spots) {
  for (const Spot& spot : spots) {
    ASSERT_GE(static_cast<int>(frames.size()), spot.frame) << "no show frame " << spot.frame;
    const TraceRecord& f = frames[static_cast<std::size_t>(spot.frame - 1)];
    ASSERT_EQ(f.integer("frame"), spot.frame);
    EXPECT_EQ(f.integer("heroX"), spot.heroX) << "frame " << spot.frame;
    EXPECT_EQ(f.integer("heroY"), spot.heroY) << "frame " << spot.frame;
  }
}

// True when the screen shows `block` at (x, y) on black: every pixel of the
// block's rectangle has the block's value.
bool showsBlock(const Pixels& pixels, const platform::BitBlock& block, int x, int y) {
  for (int by = 0; by < block.height; ++by)
    for (int bx = 0; bx < block.width(); ++bx)
      if (pixels[static_cast<std::size_t>((y + by) * platform::kScreenWidth + x + bx)] !=
          block.pixel(bx, by))
        return false;
  return true;
}

// Both corners belong to the box: (0, 98) to (7, 109) covers 8 columns and 12 rows.
bool blackBox(const Pixels& pixels, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (pixels[static_cast<std::size_t>(y * platform::kScreenWidth + x)] != 0) return false;
  return true;
}

TEST(EscapeScreen, EachLevelGetsItsShowAndEveryLevelAboveFiveShowOne) {
  struct Case {
    int level;
    int show;
    std::size_t frames;
  };
  // Levels 6, 7 and 12 expect show 1 with its 140 frames, yet the event must still carry the level
  // that was really played.
  const Case cases[] = {{1, 1, 140}, {2, 2, 100}, {3, 3, 150}, {4, 4, 200},
                        {5, 5, 168}, {6, 1, 140}, {7, 1, 140}, {12, 1, 140}};
  for (const Case& c : cases) {
    // A fresh stage for each level keeps the shows of earlier levels out of the count.
    ShowStage stage;
    stage.runEscape(c.level);
    int shows = 0;
    for (const TraceRecord& r : stage.trace) {
      if (!r.isEvent("show")) continue;
      ++shows;
      EXPECT_EQ(r.integer("show"), c.show) << "level " << c.level;
      EXPECT_EQ(r.integer("level"), c.level);
    }
    EXPECT_EQ(shows, 1) << "level " << c.level;
    EXPECT_EQ(stage.showFrames().size(), c.frames) << "level " << c.level;
  }
}

TEST(EscapeScreen, CongratulatesAndPlaysTheTitleTuneEvenWithSoundOff) {
  ShowStage stage;
  stage.runEscape(3, false);
  // The 38 cells take in the two leading blanks, so the text's place in the row is checked along
  // with its letters.
  EXPECT_EQ(testing_support::cellText(stage.platform.screen(), 5, 1, 38),
            "  Congradulations!! You have escaped!!");
  // All 55 entries of the title tune are queued, none stopped.
  int entries = 0;
  long units = 0;
  for (const SoundRecord::Call& item : stage.sound.calls) {
    EXPECT_FALSE(item.stop) << "stopped at " << item.t;
    entries += item.stop ? 0 : 1;
    units += item.entry.units;
  }
  EXPECT_EQ(entries, 55);
  EXPECT_EQ(units, 5423);
}

TEST(HalftimeShows, EachSceneStandsInItsColoursWhenTheShowEnds) {
  struct Pixel {
    const char* what;
    int x, y, colour;
  };
  struct Case {
    int level;
    std::vector<Pixel> pixels;
  };
  // Many points sit on both sides of an edge, so a shape one pixel too long or short fails: in
  // show 1 the floor is still there at 60 and 84 but black at 61 and 83. The wiped ladder foot of
  // show 2 lies in the box that the show blacks out at frame 85.
  const Case cases[] = {
      {1,
       {{"floor's left end", 0, 110, 3},
        {"floor's left edge", 60, 110, 3},
        {"gap", 61, 110, 0},
        {"gap", 83, 110, 0},
        {"floor's right edge", 84, 110, 3},
        {"floor's right end", 319, 110, 3}}},
      {2,
       {{"floor", 80, 150, 3},
        {"floor", 240, 150, 3},
        {"floor's second row", 81, 151, 3},
        {"floor's second row short of its end", 80, 151, 0},
        {"platform", 140, 110, 3},
        {"platform", 180, 110, 3},
        {"ladder top", 157, 111, 2},
        {"ladder top", 163, 111, 2},
        {"ladder rung", 160, 114, 2},
        {"ladder rail", 163, 137, 2},
        {"ladder's foot wiped", 157, 138, 0}}},
      {3,
       {{"upper floor", 0, 110, 3},
        {"upper floor", 150, 110, 3},
        {"upper floor's second row", 149, 111, 3},
        {"slide over the floor", 80, 111, 2},
        {"slide", 121, 148, 2},
        {"slide foot", 123, 148, 2},
        {"lower floor", 80, 150, 3},
        {"lower floor", 200, 150, 3}}},
      {4,
       {{"left floor", 0, 110, 3},
        {"left floor", 100, 110, 3},
        {"gap", 150, 110, 0},
        {"ledge", 250, 110, 3},
        {"ladder top", 220, 111, 2},
        {"ladder foot", 226, 138, 2},
        {"lower ledge", 200, 150, 3},
        {"lower ledge", 250, 150, 3}}},
      {5,
       {{"floor", 0, 150, 3},
        {"floor's end", 319, 151, 3},
        {"platform", 100, 100, 3},
        {"platform", 190, 100, 3},
        {"ladder top", 157, 101, 1},
        {"ladder foot", 163, 137, 1},
        {"press head", 105, 102, 2},
        {"press head", 125, 115, 2},
        {"press frame", 125, 130, 3},
        {"press frame", 105, 116, 3},
        {"ram", 115, 116, 3}}},
  };
  for (const Case& c : cases) {
    ShowStage stage;
    stage.runEscape(c.level);
    for (const Pixel& p : c.pixels) {
      EXPECT_EQ(stage.platform.screen().readPixel(p.x, p.y), p.colour)
          << "show of level " << c.level << ": " << p.what << " (" << p.x << "," << p.y << ")";
    }
  }
}

TEST(HalftimeShow1, HeroLeapsTheGapAndHopsWhileTheRobotsSink) {
  ShowStage stage;
  stage.runEscape(1);
  std::vector<TraceRecord> frames = stage.showFrames();
  // The leap moves one pixel right a frame, 12 rows up and 12 down. A hop on the spot takes 24
  // frames and a step right one more, so hops start at frames 61, 86, 111 and 136; the last frame,
  // 140, catches the fourth hop four rows up, at y 94.
  expectHeroPath(frames, {{7, 57, 98},
                          {19, 69, 86},  // top of the leap
                          {31, 81, 98},  // landed across the gap
                          {61, 111, 98},
                          {73, 111, 86},  // top of the first hop
                          {85, 111, 98},
                          {86, 112, 98},
                          {140, 114, 94}});
  const TraceRecord& last = frames.back();
  EXPECT_EQ(last.ints("robotX"), (std::vector<int>{60, 60, 60}));
  // Sinking goes one row a frame from y 98: the first robot starts down after frame 70 and has 70
  // frames left, giving 168; the others have 50 and 30, giving 148 and 128.
  EXPECT_EQ(last.ints("robotY"), (std::vector<int>{168, 148, 128}));
  // Each robot walks to the gap's edge and then sinks.
  struct Reach {
    int robot;
    int frame;
  };
  for (Reach r : {Reach{0, 70}, Reach{1, 90}, Reach{2, 110}}) {
    const TraceRecord& at = frames[static_cast<std::size_t>(r.frame - 1)];
    // Since frame n is at index n - 1, index r.frame is already the frame after it.
    const TraceRecord& next = frames[static_cast<std::size_t>(r.frame)];
    EXPECT_EQ(at.ints("robotX")[r.robot], 60) << "robot " << r.robot + 1;
    EXPECT_EQ(at.ints("robotY")[r.robot], 98) << "robot " << r.robot + 1;
    EXPECT_EQ(next.ints("robotY")[r.robot], 99) << "robot " << r.robot + 1;
  }
  // A robot shows only once it is in: robot 1 first at frame 11, at x 1.
  const Pixels& frame10 = stage.backend.frames.at(10);
  const Pixels& frame11 = stage.backend.frames.at(11);
  EXPECT_TRUE(blackBox(frame10, 0, 98, 7, 109));
  EXPECT_TRUE(showsBlock(frame11, stage.sprites.robotBlock, 1, 98));
  // At the end all three are drawn where the trace says, under the floor.
  const Pixels& end = stage.platform.screen().pixels();
  for (int y : {168, 148, 128}) EXPECT_TRUE(showsBlock(end, stage.sprites.robotBlock, 60, y)) << y;
}

TEST(HalftimeShow2, RobotsCrashAtTheLadderAndAreWipedOut) {
  ShowStage stage;
  stage.runEscape(2);
  std::vector<TraceRecord> frames = stage.showFrames();
  expectHeroPath(frames, {{40, 157, 138}, {41, 157, 137}, {80, 157, 98}, {100, 157, 98}});
  // Frames 69 and 100 hold the same places: the traced positions stay put even after the robots
  // have been wiped from the screen.
  EXPECT_EQ(frames[68].ints("robotX"), (std::vector<int>{154, 161}));
  EXPECT_EQ(frames[99].ints("robotX"), (std::vector<int>{154, 161}));

  // From frame 70 they are negatives: white boxes with the figures in black.
  const platform::BitBlock& robot = stage.sprites.robotBlock;
  // The first and the last frame of the negatives; the next one, 85, is already black.
  for (long frame : {70L, 84L}) {
    // Colours run from 0 to 3, so 3 minus the sprite's pixel turns black into white and white into
    // black.
    const Pixels& p = stage.backend.frames.at(frame);
    for (int rx : {154, 161})
      for (int y = 0; y < robot.height; ++y)
        for (int x = 0; x < robot.width(); ++x)
          ASSERT_EQ(p[static_cast<std::size_t>((138 + y) * 320 + rx + x)], 3 - robot.pixel(x, y))
              << "frame " << frame << " pixel (" << rx + x << "," << 138 + y << ")";
  }
  // Frame 85's black box takes them and the ladder's foot; nothing comes back.
  for (long frame : {85L, 100L})
    EXPECT_TRUE(blackBox(stage.backend.frames.at(frame), 154, 138, 167, 149)) << frame;
  EXPECT_TRUE(blackBox(stage.platform.screen().pixels(), 154, 138, 167, 149));
}

TEST(HalftimeShow3, HeroSlidesDownAndTheRobotsStopAtTheEdge) {
  ShowStage stage;
  stage.runEscape(3);
  std::vector<TraceRecord> frames = stage.showFrames();
  // On the slide x and y both grow by one a frame, from (80, 98) at frame 40 to (120, 138) at
  // frame 80; after that only x grows.
  expectHeroPath(frames, {{40, 80, 98}, {41, 81, 99}, {80, 120, 138}, {150, 190, 138}});
  EXPECT_EQ(frames[133].ints("robotX"), (std::vector<int>{134, 144}));
  EXPECT_EQ(frames[149].ints("robotX"), (std::vector<int>{134, 144}));
  const Pixels& end = stage.platform.screen().pixels();
  EXPECT_TRUE(showsBlock(end, stage.sprites.heroBlock, 190, 138));
}

TEST(HalftimeShow4, HalfSpeedRobotsRoundHalvesAwayFromZero) {
  ShowStage stage;
  stage.runEscape(4);
  std::vector<TraceRecord> frames = stage.showFrames();
  // The robots start from 20 and 0 and gain half a pixel a frame: frame 1 gives 20.5 and 0.5,
  // expected as 21 and 1. Rounding halves to even would give 20 and 0 and fail here.
  const std::vector<int> robot1{21, 21, 22, 22, 23};
  const std::vector<int> robot2{1, 1, 2, 2, 3};
  for (std::size_t i = 0; i < robot1.size(); ++i) {
    EXPECT_EQ(frames[i].ints("robotX"), (std::vector<int>{robot1[i], robot2[i]}))
        << "frame " << i + 1;
  }
  EXPECT_TRUE(showsBlock(stage.backend.frames.at(1), stage.sprites.robotBlock, 1, 98));
  // Frame 146 gives 20 + 73 = 93 and frame 170 gives 85, the places where the two robots stay to
  // the end.
  EXPECT_EQ(frames[145].ints("robotX")[0], 93);
  EXPECT_EQ(frames[169].ints("robotX")[1], 85);
  EXPECT_EQ(frames.back().ints("robotX"), (std::vector<int>{93, 85}));
}

TEST(HalftimeShow4, BarCarriesTheHeroOverTheGapToTheLadder) {
  ShowStage stage;
  stage.runEscape(4);
  std::vector<TraceRecord> frames = stage.showFrames();
  struct Bar {
    int frame;
    int barX;
  };
  // The bar gains one pixel a frame from 101 at frame 26 to 185 at frame 110, then stands still.
  for (Bar b : {Bar{26, 101}, Bar{27, 102}, Bar{109, 184}, Bar{110, 185}, Bar{200, 185}}) {
    EXPECT_EQ(frames[static_cast<std::size_t>(b.frame - 1)].integer("barX"), b.barX)
        << "frame " << b.frame;
  }
  // During the ride the hero stays 5 pixels right of barX: 107 against 102 at frame 27, 190
  // against 185 at frame 110. He then walks to the ladder at x 220 and climbs down 40 rows in 40
  // frames.
  expectHeroPath(frames,
                 {{27, 107, 98}, {110, 190, 98}, {140, 220, 98}, {180, 220, 138}, {200, 240, 138}});
}

TEST(HalftimeShow5, ThePressCrushesTheRobot) {
  ShowStage stage;
  stage.runEscape(5);
  std::vector<TraceRecord> frames = stage.showFrames();
  expectHeroPath(frames, {{67, 157, 138}, {117, 157, 88}, {162, 112, 88}, {168, 112, 88}});
  // At x 0 the robot is not drawn yet; it appears at x 1 in frame 56 and, at one pixel a frame,
  // reaches 113 in frame 168, the last.
  EXPECT_EQ(frames[54].ints("robotX")[0], 0);
  EXPECT_EQ(frames[55].ints("robotX")[0], 1);
  EXPECT_EQ(frames.back().ints("robotX"), (std::vector<int>{113}));
  EXPECT_TRUE(blackBox(stage.backend.frames.at(55), 0, 138, 7, 149));
  EXPECT_TRUE(showsBlock(stage.backend.frames.at(56), stage.sprites.robotBlock, 1, 138));

  const platform::Screen& screen = stage.platform.screen();
  // These 19 rows are the plate's way down to row 149. Only the ram's five columns, 113 to 117,
  // may be lit, so a robot pixel left beside it fails the test.
  for (int y = 130; y <= 148; ++y)
    for (int x = 110; x <= 120; ++x) {
      const int expected = x >= 113 && x <= 117 ? 3 : 0;
      ASSERT_EQ(screen.readPixel(x, y), expected) << "(" << x << "," << y << ")";
    }
  for (int x = 110; x <= 120; ++x) EXPECT_EQ(screen.readPixel(x, 149), 3) << "plate at x " << x;
}

TEST(HalftimeShow5, FramesWaitFifteenCountsAndThePlateTakesItsTime) {
  ShowStage stage;
  stage.runEscape(5);
  std::vector<TraceRecord> frames = stage.showFrames();
  // An ASSERT, because the lines below index the first two frames and take the last.
  ASSERT_EQ(frames.size(), 168u);
  // A frame is its 15-count wait and the frame itself (25 ms).
  EXPECT_DOUBLE_EQ(frames[1].number("t") - frames[0].number("t"), 40.0);
  // Nineteen plate rows of 150 counts, then 500 more.
  EXPECT_DOUBLE_EQ(stage.platform.nowMs() - frames.back().number("t"), 25.0 + 19 * 150 + 500);
}

}  // namespace
}  // namespace frontend_test
