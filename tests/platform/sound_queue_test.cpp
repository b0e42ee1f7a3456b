/*
 * Checks how Sound queues tones and tunes against game time, with no real speaker and no real
 * waiting. The fixture gives Sound a clock that jumps straight to the time it is asked to wait
 * for, plus an output and a log that just record. A test sets the clock, plays something, then
 * compares the recorded waits and entries with pending() and endMs(). Lengths are in units, turned
 * into milliseconds with kUnitMs; a tone of one tick is 32 units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "platform/timing.h"
#include "tests/support/title_tune.h"

namespace platform {
namespace {

using testing_support::kTitleTune;
constexpr double kTitleUnits = 5423;
constexpr double kEpsMs = 1e-6;

// Game time that moves only when the sound service waits, or when a test says so.
class FakeClock final : public SoundClock {
 public:
  double nowMs() const override { return now; }
  // The request is recorded even when its time is already past, but time never runs backwards.
  void waitUntilMs(double ms) override {
    waits.push_back(ms);
    if (!frozen && ms > now) now = ms;
  }
  double now = 0;
  bool frozen = false;  // a clock that never gives the time asked for
  std::vector<double> waits;
};

class FakeAudio final : public AudioOut {
 public:
  void push(const SoundEntry& e) override { pushed.push_back(e); }
  void stop() override { ++stops; }
  std::vector<SoundEntry> pushed;
  int stops = 0;
};

class FakeLog final : public SoundLog {
 public:
  void entry(double t, const SoundEntry& e) override { entries.push_back({t, e}); }
  void stopped(double t) override { stops.push_back(t); }
  struct Logged {
    double t;
    SoundEntry e;
  };
  std::vector<Logged> entries;
  std::vector<double> stops;
};

class SoundQueue : public ::testing::Test {
 protected:
  SoundQueue() {
    sound.setAudio(&audio);
    sound.setLog(&log);
  }
  void playTitleTune() {
    for (const std::string& t : kTitleTune) sound.playTune(t);
  }
  FakeClock clock;
  FakeAudio audio;
  FakeLog log;
  // Declared last because it is built from clock and given pointers to audio and log. Members are
  // destroyed in reverse order, so Sound goes before the objects it refers to.
  Sound sound{clock};
};

TEST_F(SoundQueue, TitleTuneIsQueuedInTheBackground) {
  playTitleTune();
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(clock.waits.empty()) << "first wait at " << clock.waits.front();
  EXPECT_EQ(sound.pending(), 55u);
  EXPECT_NEAR(sound.endMs(), kTitleUnits * kUnitMs, kEpsMs);
  EXPECT_EQ(audio.pushed.size(), 55u);
  ASSERT_EQ(log.entries.size(), 55u);
  EXPECT_EQ(log.entries.back().t, 0);
  // About 9.3 seconds of music.
  EXPECT_NEAR(sound.endMs(), 9310, 10);
}

TEST_F(SoundQueue, EntriesFinishInGameTime) {
  playTitleTune();
  // The first string is 14 notes of 1392 units; the second starts right after.
  struct Case {
    double units;
    std::size_t pending;
  };
  // The times sit just before and exactly on the end of an entry: at unit 115.9 the first one
  // still counts, at 116 it is gone. At 1392 the 14 entries of the first string are over, which
  // leaves 55 - 14 = 41.
  const Case cases[] = {{0, 55},    {115.9, 55}, {116, 54}, {1391.9, 42},
                        {1392, 41}, {5422.9, 1}, {5423, 0}};
  for (const Case& c : cases) {
    clock.now = c.units * kUnitMs;
    EXPECT_EQ(sound.pending(), c.pending) << "at unit " << c.units;
  }
  EXPECT_EQ(sound.endMs(), clock.now);
}

TEST_F(SoundQueue, FootstepAfterTheTitleTuneWaitsInLine) {
  playTitleTune();
  clock.now = 1000;
  const double tuneEnd = sound.endMs();
  // 0.1 tick is 3.2 units, rounded to 3. The tune left background mode on, so the call returns
  // without a wait.
  sound.tone(40, 0.1);
  EXPECT_TRUE(clock.waits.empty());
  EXPECT_EQ(clock.now, 1000);
  EXPECT_NEAR(sound.endMs(), tuneEnd + 3 * kUnitMs, kEpsMs);
  ASSERT_FALSE(audio.pushed.empty());
  EXPECT_EQ(audio.pushed.back(), (SoundEntry{40, 3}));
  EXPECT_EQ(log.entries.back().t, 1000);
  clock.now = tuneEnd;
  EXPECT_EQ(sound.pending(), 1u);
}

TEST_F(SoundQueue, StopEmptiesTheQueueAndKeepsTheTuneState) {
  playTitleTune();
  clock.now = 1000;
  sound.tone(200, 0);
  EXPECT_EQ(sound.pending(), 0u);
  EXPECT_EQ(audio.stops, 1);
  ASSERT_EQ(log.stops.size(), 1u);
  EXPECT_EQ(log.stops[0], 1000);
  EXPECT_EQ(sound.endMs(), 1000);

  // Tempo 200, octave 5, length 4 and normal notes carry on from the title tune.
  const std::size_t before = audio.pushed.size();
  sound.playTune("C");
  // A quarter note at tempo 200 lasts 174 units. Seven eighths of it is 152 and one eighth is 21,
  // each cut down, so the pair adds up to 173.
  const std::vector<SoundEntry> expected = {{2093, 152}, {0, 21}};
  EXPECT_EQ(std::vector<SoundEntry>(audio.pushed.begin() + before, audio.pushed.end()), expected);
  EXPECT_EQ(sound.pending(), 2u);
  EXPECT_NEAR(sound.endMs(), 1000 + 173 * kUnitMs, kEpsMs);
  EXPECT_TRUE(clock.waits.empty());
}

TEST_F(SoundQueue, FullQueueMakesBackgroundSoundWait) {
  sound.playTune("MB");
  for (std::size_t i = 0; i < Sound::kQueueSize; ++i) sound.tone(100, 1);
  EXPECT_TRUE(clock.waits.empty());
  EXPECT_EQ(sound.pending(), 256u);

  sound.tone(300, 1);
  ASSERT_EQ(clock.waits.size(), 1u);
  // The 257th tone needs a free slot, which comes when the first tone ends at unit 32. That is
  // also the time it is logged at.
  EXPECT_NEAR(clock.waits[0], 32 * kUnitMs, kEpsMs);
  EXPECT_EQ(sound.pending(), 256u);
  EXPECT_NEAR(sound.endMs(), 257 * 32 * kUnitMs, kEpsMs);
  EXPECT_NEAR(log.entries.back().t, 32 * kUnitMs, kEpsMs);

  sound.tone(300, 1);
  ASSERT_EQ(clock.waits.size(), 2u);
  EXPECT_NEAR(clock.waits[1], 64 * kUnitMs, kEpsMs);
}

TEST_F(SoundQueue, FrozenClockCannotHangAFullQueue) {
  clock.frozen = true;
  sound.playTune("MB");
  for (std::size_t i = 0; i < Sound::kQueueSize + 10; ++i) sound.tone(100, 1);
  // One wait for each tone over the limit. Time stays at 0 here, so a loop that waited until a
  // slot came free would never end.
  EXPECT_EQ(clock.waits.size(), 10u);
  EXPECT_LE(sound.pending(), Sound::kQueueSize);
}

TEST_F(SoundQueue, ForegroundSoundWaitsForWhatCameBefore) {
  sound.tone(100, 1);
  EXPECT_TRUE(clock.waits.empty());
  sound.tone(200, 2);
  ASSERT_EQ(clock.waits.size(), 1u);
  EXPECT_NEAR(clock.now, 32 * kUnitMs, kEpsMs);
  EXPECT_EQ(sound.pending(), 1u);
  EXPECT_NEAR(sound.endMs(), 96 * kUnitMs, kEpsMs);

  // A note in the foreground: its tone plays at once, its rest waits for the tone.
  clock.now = 1000;
  clock.waits.clear();
  sound.playTune("MLC MNC");
  ASSERT_EQ(clock.waits.size(), 2u);
  // The legato C is a single entry of 291 units. The tone of the second C waits for it, and the
  // rest of that C waits for the tone's 254 units; the call returns with the rest still queued.
  EXPECT_NEAR(clock.waits[0], 1000 + 291 * kUnitMs, kEpsMs);
  EXPECT_NEAR(clock.waits[1], 1000 + (291 + 254) * kUnitMs, kEpsMs);
  EXPECT_EQ(sound.pending(), 1u);
}

TEST_F(SoundQueue, ToneRequestsTheSpeakerTakes) {
  struct Case {
    double hz;
    double ticks;
    bool queued;
    SoundEntry entry;
  };
  // The rounded frequency must lie in 37..32767: 36.5 becomes 37 and is taken, 32767.5 would
  // become 32768 and is refused. 0.01 tick is 0.32 units, which rounds to none, so nothing is
  // queued.
  const Case cases[] = {
      {40, 0.1, true, {40, 3}},    {550, 0.2, true, {550, 6}},
      {110, 0.5, true, {110, 16}}, {40, 1, true, {40, 32}},
      {200, 2, true, {200, 64}},   {440.5, 1, true, {441, 32}},
      {36.5, 1, true, {37, 32}},   {32767.4, 1, true, {32767, 32}},
      {36.4, 1, false, {}},        {32767.5, 1, false, {}},
      {-100, 1, false, {}},        {NAN, 1, false, {}},
      {INFINITY, 1, false, {}},    {100, 0.01, false, {}},
      {100, -1, false, {}},        {100, NAN, false, {}},
      {100, 65536, false, {}},     {100, INFINITY, false, {}},
  };
  sound.playTune("MB");
  for (const Case& c : cases) {
    const std::size_t before = audio.pushed.size();
    sound.tone(c.hz, c.ticks);
    EXPECT_EQ(audio.pushed.size(), before + (c.queued ? 1 : 0)) << c.hz << " Hz " << c.ticks;
    if (c.queued && audio.pushed.size() > before) {
      EXPECT_EQ(audio.pushed.back(), c.entry) << c.hz << " Hz " << c.ticks;
    }
  }
  EXPECT_EQ(audio.stops, 0);
}

TEST_F(SoundQueue, ZeroLengthToneStopsWhateverTheFrequency) {
  // All but the first of these would be refused for a tone with a length, so zero ticks must be
  // recognised before the frequency is judged.
  for (double hz : {200.0, 0.0, -5.0, 100000.0, double(NAN)}) {
    sound.playTune("MBC");
    ASSERT_GT(sound.pending(), 0u);
    sound.tone(hz, 0);
    EXPECT_EQ(sound.pending(), 0u) << hz << " Hz";
  }
  EXPECT_EQ(audio.stops, 5);
}

TEST(SoundWithoutDevices, QueuesAndStopsAlone) {
  FakeClock clock;
  Sound sound(clock);
  sound.playTune("MBCDE");
  // A normal note gives a tone and a rest, so three notes make six entries.
  EXPECT_EQ(sound.pending(), 6u);
  sound.stop();
  EXPECT_EQ(sound.pending(), 0u);
}

}  // namespace
}  // namespace platform
