/*
 * Checks the tune parser and the helpers that turn notes and ticks into frequencies and units.
 * parseTune() reads a string of commands, returns the entries to play and leaves tempo, octave,
 * length, articulation and background mode in the TuneState it is given. That state carries over
 * from one string to the next, so several tests use one state for a series of strings, while the
 * table tests take a fresh one for each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/tune.h"
#include "tests/support/title_tune.h"

namespace platform {
namespace {

using testing_support::kTitleTune;

// Plays the strings in order on one state, so a tempo or octave set in an early string still holds
// in a later one.
std::vector<SoundEntry> playAll(const std::vector<std::string>& tunes, TuneState& state) {
  std::vector<SoundEntry> all;
  for (const std::string& t : tunes) {
    auto part = parseTune(t, state);
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// Used in failure messages, to show a whole result as (frequency,units) pairs.
std::string describe(const std::vector<SoundEntry>& entries) {
  std::string s;
  for (const SoundEntry& e : entries) {
    s += "(" + std::to_string(e.frequency) + "," + std::to_string(e.units) + ")";
  }
  return s;
}

TEST(NoteFrequency, MatchesTheSpeakerTable) {
  struct Case {
    int semitone;
    int octave;
    int hz;
  };
  // An equal-tempered F in octave 3 is 698.46 Hz, which would round to 698. The expected 699 shows
  // that the frequencies cannot be replaced by that formula.
  const Case cases[] = {
      {0, 3, 523},  {2, 3, 587},  {3, 3, 622},  {4, 3, 659},   {5, 3, 699},
      {7, 3, 784},  {8, 3, 831},  {9, 3, 880},  {10, 3, 932},  {11, 3, 988},
      {0, 4, 1047}, {0, 5, 2093}, {0, 6, 4186}, {11, 6, 7902}, {1, 6, 4435},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(noteFrequency(c.semitone, c.octave), c.hz)
        << "semitone " << c.semitone << " octave " << c.octave;
  }
}

TEST(ParseTune, NotesAccidentalsAndOctaveSteps) {
  struct Case {
    const char* tune;
    int hz;
  };
  // ML makes a note fill its whole length, so each case yields one entry with no rest. N counts
  // semitones from 1 at the C of octave 0: N37 is 36 semitones, or three octaves, higher and
  // equals O3C at 523 Hz.
  const Case cases[] = {
      {"MLO3E-", 622}, {"MLO3D#", 622}, {"MLO3D+", 622}, {"MLO3A-", 831},
      {"MLO3B-", 932}, {"MLO3F", 699},  {"MLO4C", 1047}, {"MLO3>C", 1047},
      {"MLO4<C", 523}, {"MLN37", 523},  {"MLN1", 65},    {"MLO6B", 7902},
  };
  for (const Case& c : cases) {
    TuneState state;
    auto entries = parseTune(c.tune, state);
    ASSERT_EQ(entries.size(), 1u) << c.tune << " gave " << describe(entries);
    EXPECT_EQ(entries[0].frequency, c.hz) << c.tune;
  }
}

TEST(ParseTune, PickupTuneAfterTheTitleTune) {
  TuneState state;
  playAll(kTitleTune, state);
  // The tempo of 200 comes from the title tune. A 32nd note then lasts 21 units, split into 18 and
  // 2 as each part is cut down. C8 carries its own length, so the state keeps 32 afterwards.
  const std::vector<SoundEntry> expected = {{523, 18}, {0, 2}, {699, 18},  {0, 2},
                                            {880, 18}, {0, 2}, {1047, 76}, {0, 10}};
  auto entries = parseTune("MBO3L32CFAO4C8", state);
  EXPECT_EQ(entries, expected) << describe(entries);
  EXPECT_EQ(state.length, 32);
  EXPECT_EQ(state.octave, 4);
}

TEST(ParseTune, TitleTuneLengthAndTheStateItLeaves) {
  TuneState state;
  auto entries = playAll(kTitleTune, state);
  EXPECT_EQ(entries.size(), 55u);
  const int units = std::accumulate(entries.begin(), entries.end(), 0,
                                    [](int sum, const SoundEntry& e) { return sum + e.units; });
  EXPECT_EQ(units, 5423);
  EXPECT_EQ(state.tempo, 200);
  EXPECT_EQ(state.octave, 5);
  EXPECT_EQ(state.length, 4);
  EXPECT_EQ(state.articulation, Articulation::Normal);
  EXPECT_TRUE(state.background);
}

TEST(ParseTune, ArticulationAndLengths) {
  // At the start-up state (tempo 120, length 4) a quarter note lasts 291 units.
  struct Case {
    const char* tune;
    std::vector<SoundEntry> expected;
  };
  // The last case gives the exact scale: a whole note at tempo 32 is as long as 15 quarters at
  // tempo 120, and 4368 / 15 = 291.2. An eighth is then 145.6 units and comes out as 145, so
  // fractions are dropped, not rounded. A normal C is 254 + 36 = 290, one unit short of the legato
  // 291. Rests are not split, whatever the articulation.
  const Case cases[] = {
      {"C", {{1047, 254}, {0, 36}}},
      {"MLC", {{1047, 291}}},
      {"MSC", {{1047, 218}, {0, 73}}},
      {"MLC8", {{1047, 145}}},
      {"MLL8C", {{1047, 145}}},
      {"MLC4.", {{1047, 436}}},
      {"P4", {{0, 291}}},
      {"MLP8", {{0, 145}}},
      {"MSP2", {{0, 582}}},
      {"MLN0", {{0, 291}}},
      {"MLT255C64", {{1047, 8}}},
      {"T255C64", {{1047, 7}, {0, 1}}},
      {"MLT32L1C", {{1047, 4368}}},
  };
  for (const Case& c : cases) {
    TuneState state;
    auto entries = parseTune(c.tune, state);
    EXPECT_EQ(entries, c.expected) << c.tune << " gave " << describe(entries);
  }
}

TEST(ParseTune, CaseBlanksAndSemicolonsDoNotMatter) {
  TuneState a;
  TuneState b;
  auto plain = parseTune("MLT200O3C8E-16", a);
  auto loose = parseTune("ml t200; o3 c 8 ;e-16", b);
  EXPECT_EQ(loose, plain) << describe(loose) << " vs " << describe(plain);
  EXPECT_EQ(b.tempo, 200);
  EXPECT_EQ(b.octave, 3);
}

TEST(ParseTune, OutOfRangeNumbersAreIgnored) {
  // Each string would change the state if its number were trusted; a
  // quarter note at the start-up state follows, so its length shows it.
  const char* cases[] = {
      "T31", "T256", "T", "O7",  "O", "L0",    "L65", "L",  "T99999999999999999999",
      "P0",  "P65",  "P", "N85", "N", "XYZ!?", "M",   "MX", "5",
      "...", "-+#"};
  for (const char* prefix : cases) {
    TuneState state;
    auto entries = parseTune(std::string(prefix) + "MLC", state);
    const std::vector<SoundEntry> expected = {{1047, 291}};
    EXPECT_EQ(entries, expected) << prefix << " gave " << describe(entries);
    EXPECT_EQ(state.tempo, 120) << prefix;
    EXPECT_EQ(state.octave, 4) << prefix;
    EXPECT_EQ(state.length, 4) << prefix;
  }
}

TEST(ParseTune, NoteLengthOutOfRangeFallsBackToTheDefault) {
  // The default here is the length in the state, 4, so each note gets the 291 units of a quarter.
  for (const char* tune : {"MLC0", "MLC65", "MLC100000"}) {
    TuneState state;
    auto entries = parseTune(tune, state);
    const std::vector<SoundEntry> expected = {{1047, 291}};
    EXPECT_EQ(entries, expected) << tune << " gave " << describe(entries);
  }
}

TEST(ParseTune, OctaveStepsStopAtTheEnds) {
  TuneState state;
  auto low = parseTune("MLO0<<<C", state);
  EXPECT_EQ(state.octave, 0);
  // ML still holds from the first string, which is why this C is a single entry too.
  auto high = parseTune("O6>>>C", state);
  EXPECT_EQ(state.octave, 6);
  ASSERT_EQ(low.size(), 1u);
  ASSERT_EQ(high.size(), 1u);
  EXPECT_EQ(low[0].frequency, 65);
  EXPECT_EQ(high[0].frequency, 4186);
}

TEST(ParseTune, AnyBytesGiveSaneEntriesAndState) {
  // The standard fixes the numbers of mt19937 for a given seed, so a round named in a failure
  // gives the same string on the next run.
  std::mt19937 rng(1234);
  const std::string alphabet = "ABCDEFGMNLOPTSabcdefgmnlopt0123456789-+#.<>; \x01\xff\x80";
  for (int round = 0; round < 2000; ++round) {
    std::string tune;
    const int len = static_cast<int>(rng() % 40);
    for (int i = 0; i < len; ++i) {
      // One character in four is an arbitrary byte. The rest come from the alphabet, so that real
      // commands with odd numbers turn up often.
      if (rng() % 4 == 0) {
        tune += static_cast<char>(rng() % 256);
      } else {
        tune += alphabet[rng() % alphabet.size()];
      }
    }
    TuneState state;
    state.articulation = static_cast<Articulation>(round % 3);
    for (const SoundEntry& e : parseTune(tune, state)) {
      EXPECT_GT(e.units, 0) << "round " << round;
      // Frequency 0 marks a rest. The other bounds are those that Sound::tone() also keeps to.
      EXPECT_TRUE(e.frequency == 0 || (e.frequency >= 37 && e.frequency <= 32767))
          << "round " << round << " hz " << e.frequency;
    }
    EXPECT_GE(state.tempo, 32) << "round " << round;
    EXPECT_LE(state.tempo, 255) << "round " << round;
    EXPECT_GE(state.octave, 0) << "round " << round;
    EXPECT_LE(state.octave, 6) << "round " << round;
    EXPECT_GE(state.length, 1) << "round " << round;
    EXPECT_LE(state.length, 64) << "round " << round;
  }
}

TEST(ToneUnits, ThirtyTwoAClockTickRoundedHalfUp) {
  struct Case {
    double ticks;
    int units;
  };
  // 1/64 tick is exactly half a unit and rounds up to 1, while 0.01 tick is 0.32 units and gives
  // 0. Negative and NaN lengths give 0 as well. The largest case is 65535 * 32 = 2097120.
  const Case cases[] = {{0.1, 3},  {0.2, 6}, {0.5, 16}, {1, 32},  {2, 64},         {1.0 / 64, 1},
                        {0.01, 0}, {0, 0},   {-1, 0},   {NAN, 0}, {65535, 2097120}};
  for (const Case& c : cases) {
    EXPECT_EQ(toneUnits(c.ticks), c.units) << "ticks " << c.ticks;
  }
}

}  // namespace
}  // namespace platform
