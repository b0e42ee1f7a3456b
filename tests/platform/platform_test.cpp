/*
 * Drives a Platform over a fake backend that never really sleeps, so game time is exact and can be
 * compared as numbers. Each step the platform ends or waits out reaches the fake as a sleep with
 * the clock's new time, and each poll as a pump that may deliver a key. The tests read the results
 * from three places: the fake's counters, the platform's own clock and the JSON lines of the
 * trace. The fixture attaches a trace to its platform; the tests outside it build their own to
 * vary the speed, the wall clock or the trace.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/timing.h"

namespace platform {
namespace {

// A backend that counts what the platform asks of it. Keys queued in
// `onPump` arrive one per pump; `idle` jumps time and may deliver a key.
class FakeBackend final : public Backend {
 public:
  // One key a pump at most, so a test with several keys in `onPump` needs as many polls to see
  // them all.
  void pump(Input& input, const GameClock&) override {
    ++pumps;
    if (!onPump.empty()) {
      input.keys.push(onPump.front());
      onPump.pop_front();
    }
  }
  // Notes the time to sleep to and returns at once. The clock's counts are copied here, so
  // `lastTicks` and `lastFrames` are those of the latest sleep.
  void sleepUntil(Input&, const GameClock& clock) override {
    sleeps.push_back(clock.gameMs);
    lastTicks = clock.ticksEnded;
    lastFrames = clock.framesEnded;
  }
  // The key comes on call number `keyOnIdle` and again on every later call. The returned time is
  // where the clock should move to; a negative `idleStepMs` asks it to go back.
  double idle(Input& input, const GameClock& clock) override {
    ++idles;
    if (idles >= keyOnIdle) input.keys.push(idleKey);
    return clock.gameMs + idleStepMs;
  }
  void present(const Screen&) override { ++presents; }
  bool hasWallClock() const override { return wall; }
  double wallMs() const override { return 12.5; }

  int pumps = 0;
  int presents = 0;
  int idles = 0;
  std::vector<double> sleeps;
  long lastTicks = 0;
  long lastFrames = 0;
  std::deque<std::string> onPump;
  int keyOnIdle = 1;
  std::string idleKey = "q";
  double idleStepMs = 100;
  bool wall = false;
};

class PlatformTest : public ::testing::Test {
 protected:
  // The constructor's body runs after all members are built, so `trace` is ready here although it
  // is declared last.
  PlatformTest() { platform.setTrace(&trace); }
  std::vector<std::string> traceLines() const {
    std::vector<std::string> lines;
    std::istringstream in(trace.str());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  // Must stay above `platform`, which takes it by reference and already presents on it while being
  // constructed.
  FakeBackend backend;
  Platform platform{backend};
  std::ostringstream trace;
};

TEST_F(PlatformTest, ShowsTheScreenOnceFromTheStartThenOnlyOnChange) {
  EXPECT_EQ(backend.presents, 1);
  platform.endTick();
  platform.present();
  EXPECT_EQ(backend.presents, 1);
  platform.screen().enterGraphics();
  platform.screen().setPixel(3, 4, 2);
  EXPECT_EQ(backend.presents, 1) << "drawing alone shows nothing yet";
  platform.endTick();
  EXPECT_EQ(backend.presents, 2);
  platform.endFrame("title", 1);
  // A wait shows the screen as well, but only if something was drawn since: here nothing was,
  // while the wait after the next setPixel presents once.
  platform.waitCounts(5);
  EXPECT_EQ(backend.presents, 2);
  platform.screen().setPixel(5, 4, 1);
  platform.waitCounts(5);
  EXPECT_EQ(backend.presents, 3);
}

TEST_F(PlatformTest, PollKeyPumpsAndTracesWhatCame) {
  backend.onPump = {keys::extended(keys::kLeft), keys::ordinary(keys::kEsc)};
  EXPECT_EQ(platform.pollKey(), keys::extended(keys::kLeft));
  EXPECT_EQ(platform.pollKey(), std::string(1, '\x1b'));
  EXPECT_EQ(platform.pollKey(), "");
  EXPECT_EQ(backend.pumps, 3);
  // Three polls but two lines: a poll that finds no key leaves no trace.
  const std::vector<std::string> expected = {R"({"event":"poll","key":"\u0000K","t":0})",
                                             R"({"event":"poll","key":"\u001b","t":0})"};
  EXPECT_EQ(traceLines(), expected) << trace.str();
  EXPECT_EQ(trace.str().back(), '\n');
}

TEST_F(PlatformTest, FlushKeysForgetsTypedKeysWithoutReading) {
  platform.input().keys.push("a");
  platform.input().keys.push("b");
  // "c" is still with the backend, not in the buffer. A flush that pumped would take it in and
  // lose it, and the next poll would come back empty.
  backend.onPump = {"c"};
  platform.flushKeys();
  EXPECT_EQ(backend.pumps, 0);
  EXPECT_EQ(platform.pollKey(), "c");
  EXPECT_EQ(platform.pollKey(), "");
}

TEST_F(PlatformTest, WaitKeyIdlesUntilAKeyComes) {
  backend.keyOnIdle = 3;
  backend.idleKey = "P";
  EXPECT_EQ(platform.waitKey(), "P");
  EXPECT_EQ(backend.idles, 3);
  // Three idles of 100 ms each; the poll is stamped with the time the key came, not the time the
  // wait began.
  EXPECT_EQ(platform.nowMs(), 300);
  const std::vector<std::string> expected = {R"({"event":"poll","key":"P","t":300})"};
  EXPECT_EQ(traceLines(), expected);

  // A key already typed is taken at once, without idling.
  platform.input().keys.push("x");
  EXPECT_EQ(platform.waitKey(), "x");
  EXPECT_EQ(backend.idles, 3);
}

TEST_F(PlatformTest, WaitKeyNeverTurnsTimeBack) {
  platform.waitCounts(500);
  // Each idle now returns 500 - 200 = 300, which is behind the clock, so the clock stays at 500.
  backend.idleStepMs = -200;
  backend.keyOnIdle = 2;
  platform.waitKey();
  EXPECT_EQ(platform.nowMs(), 500);
}

TEST_F(PlatformTest, AxisZeroSamplesAndAxisOneReadsTheSample) {
  EXPECT_EQ(platform.readAxis(1), 0) << "before any sample";
  platform.input().stick = {true, 300, -5, false};
  EXPECT_EQ(platform.readAxis(1), 0) << "axis 1 takes no sample";
  // Readings are held to 0..255: the 300 comes back as 255 and the -5 as 0. Reading axis 0 samples
  // both axes at once, so axis 1 gives its half of that same sample.
  EXPECT_EQ(platform.readAxis(0), 255);
  EXPECT_EQ(platform.readAxis(1), 0);
  platform.input().stick = {true, 50, 60, false};
  EXPECT_EQ(platform.readAxis(1), 0) << "still the previous sample";
  EXPECT_EQ(platform.readAxis(0), 50);
  EXPECT_EQ(platform.readAxis(1), 60);
  // A stick that goes away leaves its last readings behind.
  platform.input().stick = {false, 200, 200, false};
  EXPECT_EQ(platform.readAxis(0), 50);
  EXPECT_EQ(platform.readAxis(1), 60);
  for (int axis : {2, 3, -1, 4}) {
    EXPECT_EQ(platform.readAxis(axis), 0) << "axis " << axis;
  }
}

TEST_F(PlatformTest, NoStickReadsZeroEverywhere) {
  // The button is held and buttons are enabled, so only the absent stick can account for the 0
  // from buttonTest.
  platform.input().stick = {false, 77, 88, true};
  platform.enableButtons();
  for (int axis : {0, 1, 2, 3}) EXPECT_EQ(platform.readAxis(axis), 0) << "axis " << axis;
  EXPECT_EQ(platform.buttonTest(), 0);
}

TEST(PlatformButton, HeldOnlyWithButtonsEnabledAndAStick) {
  struct Case {
    bool enabled;
    bool present;
    bool held;
    int result;
  };
  const Case cases[] = {{true, true, true, -1},
                        {false, true, true, 0},
                        {true, false, true, 0},
                        {true, true, false, 0},
                        {false, false, false, 0}};
  for (const Case& c : cases) {
    FakeBackend backend;
    Platform platform(backend);
    if (c.enabled) platform.enableButtons();
    platform.input().stick = {c.present, 100, 100, c.held};
    EXPECT_EQ(platform.buttonTest(), c.result)
        << "enabled " << c.enabled << " present " << c.present << " held " << c.held;
    // The backend is pumped once in every case, even when the answer is 0 because buttons are off
    // or there is no stick.
    EXPECT_EQ(backend.pumps, 1);
  }
}

TEST(PlatformSpeed, StepsLastLongerOrShorterWithTheSpeed) {
  struct Case {
    double speed;
    double tickMs;
  };
  // A step lasts 25 * 100 / speed ms, so speed 200 gives 12.5. Speeds are held to 10..1000: 5 acts
  // as 10 and 5000 as 1000. NAN, which no comparison would clamp, counts as 100.
  const Case cases[] = {{100, 25}, {200, 12.5}, {50, 50},    {10, 250},
                        {5, 250},  {1000, 2.5}, {5000, 2.5}, {NAN, 25}};
  for (const Case& c : cases) {
    FakeBackend backend;
    Platform platform(backend, c.speed);
    platform.endTick();
    EXPECT_DOUBLE_EQ(platform.nowMs(), c.tickMs) << "speed " << c.speed;
    platform.endFrame("show", 1);
    EXPECT_DOUBLE_EQ(platform.nowMs(), 2 * c.tickMs) << "speed " << c.speed;
    platform.waitCounts(50);
    // One count is 1 ms at speed 100 and scales like a step: at speed 200 the two steps take 25 ms
    // and the 50 counts another 25, 50 in all.
    EXPECT_DOUBLE_EQ(platform.nowMs(), 2 * c.tickMs + 50 * c.tickMs / 25) << "speed " << c.speed;
  }
}

TEST_F(PlatformTest, TicksAndFramesSleepAndTrace) {
  platform.endTick([](TraceLine& l) { l.add("heroX", 30).add("heroState", 0); });
  platform.endTick();
  platform.endFrame("title", 7, [](TraceLine& l) { l.add("bar", 131); });
  const std::vector<double> sleeps = {25, 50, 75};
  EXPECT_EQ(backend.sleeps, sleeps);
  EXPECT_EQ(backend.lastTicks, 2);
  // The count of frames ended, not the number 7 passed to endFrame, which only goes into the
  // trace.
  EXPECT_EQ(backend.lastFrames, 1);
  EXPECT_EQ(platform.ticksEnded(), 2);
  // Each line carries the time its step began, while the sleeps above hold the times the steps
  // end: tick 1 is traced at 0 and slept out to 25.
  const std::vector<std::string> expected = {
      R"({"scene":"play","tick":1,"heroX":30,"heroState":0,"t":0})",
      R"({"scene":"play","tick":2,"t":25})",
      R"({"scene":"title","frame":7,"bar":131,"t":50})",
  };
  EXPECT_EQ(traceLines(), expected);
}

TEST_F(PlatformTest, EmptyWaitsOfNothingLetNoTimePass) {
  platform.waitCounts(0);
  platform.waitCounts(-3);
  EXPECT_TRUE(backend.sleeps.empty());
  platform.waitCounts(2500);
  EXPECT_EQ(platform.nowMs(), 2500);
  // A long wait is a single sleep to its end, not one for each tick's length.
  EXPECT_EQ(backend.sleeps.size(), 1u);
}

TEST_F(PlatformTest, WaitUntilOnlyMovesForward) {
  platform.waitUntilMs(40);
  platform.waitUntilMs(10);
  platform.waitUntilMs(40);
  // Neither the 10, already past, nor the second 40, already reached, asks the backend to sleep.
  const std::vector<double> sleeps = {40};
  EXPECT_EQ(backend.sleeps, sleeps);
  EXPECT_EQ(platform.nowMs(), 40);
}

TEST_F(PlatformTest, EventsCarryTheirFieldsAndTime) {
  platform.waitCounts(7);
  platform.event("death", [](TraceLine& l) { l.add("kind", "fall").add("men", 2); });
  platform.event("clear");
  // The callback's fields stand between the event's name and its time, in the order they were
  // added.
  const std::vector<std::string> expected = {R"({"event":"death","kind":"fall","men":2,"t":7})",
                                             R"({"event":"clear","t":7})"};
  EXPECT_EQ(traceLines(), expected);
}

TEST(PlatformTrace, WallTimeOnlyWithARealClock) {
  FakeBackend backend;
  backend.wall = true;
  Platform platform(backend);
  std::ostringstream out;
  platform.setTrace(&out);
  platform.endTick();
  platform.event("x");
  EXPECT_EQ(out.str(),
            "{\"scene\":\"play\",\"tick\":1,\"t\":0,\"wall\":12.5}\n"
            "{\"event\":\"x\",\"t\":25,\"wall\":12.5}\n");
}

TEST(PlatformTrace, NothingWrittenWithoutATrace) {
  FakeBackend backend;
  Platform platform(backend);
  bool called = false;
  // Without a trace the callback is not run at all, so nothing the game depends on may happen
  // inside one. Time still passes as usual.
  platform.event("x", [&](TraceLine&) { called = true; });
  platform.endTick([&](TraceLine&) { called = true; });
  EXPECT_FALSE(platform.tracing());
  EXPECT_FALSE(called);
  EXPECT_EQ(platform.nowMs(), 25);
}

TEST_F(PlatformTest, SoundWaitsInTheGamesTime) {
  platform.sound().playTune("MB");
  // The `<=` makes one tone more than the queue holds, so just the last of them has to wait.
  for (std::size_t i = 0; i <= Sound::kQueueSize; ++i) platform.sound().tone(100, 1);
  // The 257th tone had to wait for the first to end: 32 units.
  ASSERT_EQ(backend.sleeps.size(), 1u);
  EXPECT_NEAR(platform.nowMs(), 32 * kUnitMs, 1e-6);
  // The wait ended one tone and the last took its place, so the queue is full again.
  EXPECT_EQ(platform.sound().pending(), Sound::kQueueSize);
}

}  // namespace
}  // namespace platform
