#include "backends/window/square_wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "platform/timing.h"

namespace backends::window {
namespace {

constexpr int kRate = 48000;

std::vector<float> renderSamples(SquareWave& voice, std::size_t count) {
  std::vector<float> out(count);
  voice.render(out.data(), out.size());
  return out;
}

// Samples that a stretch of units lasts, counted from the start of a run.
std::int64_t samplesAt(std::int64_t units) {
  return std::llround(static_cast<double>(units) * platform::kUnitMs * kRate / 1000.0);
}

int signChanges(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int changes = 0;
  int last = 0;
  for (std::size_t i = from; i < to; ++i) {
    int sign = s[i] > 0 ? 1 : (s[i] < 0 ? -1 : 0);
    if (sign != 0 && last != 0 && sign != last) ++changes;
    if (sign != 0) last = sign;
  }
  return changes;
}

float peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float p = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

// Strength of one frequency in a stretch of samples.
double magnitudeAt(const std::vector<float>& s, double hz) {
  std::complex<double> sum = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) *
           std::polar(1.0, -2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate);
  }
  return std::abs(sum) / static_cast<double>(s.size());
}

TEST(SquareWave, SoundsAtThePitchAskedFor) {
  for (int hz : {40, 131, 523, 988, 2093}) {
    SquareWave voice;
    voice.push({hz, 583});  // a little over one second
    auto s = renderSamples(voice, kRate);
    // Two sign changes a period, over the 0.8 s away from the tone's edges.
    int changes = signChanges(s, kRate / 10, kRate * 9 / 10);
    EXPECT_NEAR(changes, 2 * hz * 0.8, 2) << hz << " Hz";
  }
}

TEST(SquareWave, StaysWithinItsVolumeAndIsHeardAtIt) {
  struct Case {
    int hz;
    bool audible;
  };
  for (Case c : std::vector<Case>{
           {40, true}, {523, true}, {2093, true}, {9000, true}, {15000, true}, {30000, false}}) {
    SquareWave voice;
    const float volume = voice.settings().volume;
    voice.push({c.hz, 100});
    auto s = renderSamples(voice, 9000);
    EXPECT_LE(peak(s, 0, s.size()), volume + 1e-6f) << c.hz << " Hz";
    if (c.audible) {
      EXPECT_GE(peak(s, 0, s.size()), 0.9f * volume) << c.hz << " Hz";
    } else {
      // Beyond what 48 kHz can carry: silence rather than a folded-back whine.
      EXPECT_EQ(peak(s, 0, s.size()), 0.0f) << c.hz << " Hz";
    }
  }
}

TEST(SquareWave, DoesNotFoldHighHarmonicsBackIntoTheAudibleRange) {
  // A plain square wave at 7001 Hz has a 7th harmonic at 49007 Hz, which
  // 48 kHz sampling folds down to 1007 Hz at a seventh of the fundamental.
  SquareWave voice;
  voice.push({7001, 600});
  auto s = renderSamples(voice, kRate);
  std::vector<float> middle(s.begin() + 4800, s.begin() + 4800 + 24000);
  double fundamental = magnitudeAt(middle, 7001);
  double alias = magnitudeAt(middle, 1007);
  EXPECT_GT(fundamental, 0.0);
  EXPECT_LT(alias / fundamental, 0.02) << "alias " << alias << " fundamental " << fundamental;
}

TEST(SquareWave, FadesInAndOutInsteadOfClicking) {
  SquareWave voice;
  const float volume = voice.settings().volume;
  voice.push({523, 100});
  voice.push({0, 50});
  std::int64_t end = samplesAt(100);
  auto s = renderSamples(voice, static_cast<std::size_t>(end + 100));
  const int ramp = kRate * 2 / 1000;  // the edges take at most 2 ms
  // No sample of the first and last ramp lies above a straight line from
  // silence, and the tone is at full strength in between.
  for (int i = 0; i < ramp; ++i) {
    float bound = volume * static_cast<float>(i + 1) / (kRate * 1.0f / 1000.0f) + 1e-6f;
    EXPECT_LE(std::abs(s[i]), bound) << "sample " << i << " after the start";
    EXPECT_LE(std::abs(s[end - 1 - i]), bound) << "sample " << i << " before the end";
  }
  EXPECT_GE(peak(s, ramp, end - ramp), 0.95f * volume);
  EXPECT_EQ(peak(s, end, s.size()), 0.0f) << "silence after the tone";
}

TEST(SquareWave, QueuedEntriesLastExactlyTheirUnitsWithoutDrift) {
  // The game's own tone lengths, each followed by a silence: 3, 6, 16, 32
  // and 64 units, and the key-pickup tune's 18 + 2 and 76 + 10.
  const std::vector<std::pair<int, int>> pattern{{3, 3},  {6, 2},  {16, 5}, {32, 7},
                                                 {64, 9}, {18, 2}, {76, 10}};
  SquareWave voice;
  std::vector<std::int64_t> onsets;
  std::int64_t units = 0;
  for (int round = 0; round < 100; ++round) {
    for (auto [tone, rest] : pattern) {
      onsets.push_back(samplesAt(units));
      voice.push({523, tone});
      voice.push({0, rest});
      units += tone + rest;
    }
  }
  const std::int64_t total = samplesAt(units);  // about 24 s
  auto s = renderSamples(voice, static_cast<std::size_t>(total - 1));
  EXPECT_FALSE(voice.idle()) << "ended early, at sample " << voice.samplesRendered();
  float last = 0;
  voice.render(&last, 1);
  EXPECT_TRUE(voice.idle()) << "still busy after " << total << " samples: " << voice.queued()
                            << " left, at " << voice.samplesRendered();

  // Each tone starts on the sample its place in the queue gives it; the
  // first one at sample 0.
  ASSERT_NE(s[0], 0.0f);
  std::size_t found = 1;
  for (std::size_t i = 1; i < s.size() && found < onsets.size(); ++i) {
    if (s[i - 1] == 0.0f && s[i] != 0.0f) {
      ASSERT_EQ(static_cast<std::int64_t>(i), onsets[found]) << "tone " << found;
      ++found;
    }
  }
  EXPECT_EQ(found, onsets.size());
}

TEST(SquareWave, TitleTuneLengthLastsNineAndAThirdSeconds) {
  SquareWave voice;
  voice.push({523, 5423});
  auto s = renderSamples(voice, 10 * kRate);
  std::size_t lastSound = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != 0.0f) lastSound = i;
  }
  EXPECT_NEAR(static_cast<double>(lastSound + 1) / kRate, 9.31, 0.005);
}

struct StopCase {
  const char* what;
  int units;                  // the tone sounding when the stop comes
  std::size_t before;         // samples played before the stop
  std::int64_t heardAtLeast;  // samples from the tone's start
  std::int64_t heardAtMost;
};

TEST(SquareWave, AStopLetsTheSoundingToneBeHeardBriefly) {
  const std::int64_t minimum = kRate * 25 / 1000;
  const std::int64_t fade = kRate * 2 / 1000;
  const std::vector<StopCase> cases{
      {"stopped before it began", 64, 0, minimum, minimum},
      {"stopped 12.5 ms in", 64, 600, minimum, minimum},
      {"shorter than the minimum", 3, 0, samplesAt(3), samplesAt(3)},
      {"stopped 50 ms in", 64, 2400, 2400, 2400 + fade},
  };
  for (const StopCase& c : cases) {
    SquareWave voice;
    voice.push({200, c.units});
    voice.push({0, 20});
    voice.push({523, 500});  // a tune queued behind it
    auto before = renderSamples(voice, c.before);
    voice.stop();
    auto after = renderSamples(voice, 20000);
    std::int64_t heard = static_cast<std::int64_t>(c.before);
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (after[i] != 0.0f) heard = static_cast<std::int64_t>(c.before + i + 1);
    }
    EXPECT_GE(heard, c.heardAtLeast) << c.what;
    EXPECT_LE(heard, c.heardAtMost) << c.what;
    EXPECT_TRUE(voice.idle()) << c.what << ": the queued tune was not dropped";
  }
}

TEST(SquareWave, ATonePushedAfterAStopFollowsTheBlip) {
  SquareWave voice;
  voice.push({200, 64});
  voice.stop();
  voice.push({523, 32});
  const std::int64_t blip = kRate * 25 / 1000;
  auto s = renderSamples(voice, static_cast<std::size_t>(blip + samplesAt(32) + 100));
  int early = signChanges(s, 0, static_cast<std::size_t>(blip));
  int late = signChanges(s, static_cast<std::size_t>(blip + 100),
                         static_cast<std::size_t>(blip + samplesAt(32) - 100));
  // 200 Hz for 25 ms, then 523 Hz.
  EXPECT_NEAR(early, 2 * 200 * 0.025, 2);
  EXPECT_NEAR(late, 2 * 523 * (static_cast<double>(samplesAt(32) - 200) / kRate), 2);
  EXPECT_TRUE(voice.idle());
}

TEST(SquareWave, BlipsFasterThanTheirLengthAreEachHeard) {
  // The room clear's count asks for a tone and stops it every 100 counts; at
  // --speed 1000 that is every 10 ms, less than a blip lasts. Each blip here
  // has its own pitch, so a dropped one shows as the wrong pitch in its slot.
  const int gapMs = 10;
  const std::size_t gap = static_cast<std::size_t>(kRate * gapMs / 1000);
  const int pitches[2] = {300, 1500};
  SquareWave voice;
  std::vector<float> s;
  for (int k = 0; k < 29; ++k) {
    voice.push({pitches[k % 2], 64});
    voice.stop();
    auto part = renderSamples(voice, gap);
    s.insert(s.end(), part.begin(), part.end());
  }
  auto tail = renderSamples(voice, static_cast<std::size_t>(kRate));
  s.insert(s.end(), tail.begin(), tail.end());
  const std::size_t settle = static_cast<std::size_t>(kRate * 3 / 1000);
  for (int k = 0; k < 29; ++k) {
    const std::size_t from = k * gap + settle;
    const std::size_t to = (k + 1) * gap;
    const double expected = 2.0 * pitches[k % 2] * static_cast<double>(to - from) / kRate;
    EXPECT_NEAR(signChanges(s, from, to), expected, 3)
        << "blip " << k + 1 << " of " << pitches[k % 2] << " Hz, " << gapMs * k << " ms in";
  }
  EXPECT_TRUE(voice.idle());
}

TEST(SquareWave, AStopWithNothingSoundingChangesNothing) {
  SquareWave voice;
  voice.stop();
  voice.push({0, 10});
  voice.stop();
  auto s = renderSamples(voice, 2000);
  EXPECT_EQ(peak(s, 0, s.size()), 0.0f);
  EXPECT_TRUE(voice.idle());
}

// The player's volume scales every sample; 100 leaves the voice exactly as
// it always sounded, and a change applies from the next sample on.
TEST(SquareWave, TheVolumeScalesTheLevelAndTheDefaultChangesNothing) {
  const auto tone = [](SquareWave& voice) {
    voice.push({440, 40});
    voice.push({1000, 40});
    return renderSamples(voice, static_cast<std::size_t>(samplesAt(80)));
  };
  SquareWave plain;
  const std::vector<float> reference = tone(plain);
  const float full = peak(reference, 0, reference.size());
  EXPECT_FLOAT_EQ(full, plain.settings().volume);
  for (int volume : {100, 90, 50, 10, 0}) {
    SquareWave voice;
    voice.setVolume(volume);
    const std::vector<float> got = tone(voice);
    if (volume == 100) {
      EXPECT_TRUE(got == reference) << "volume 100 is not the voice as it was";
    }
    EXPECT_NEAR(peak(got, 0, got.size()), full * static_cast<float>(volume) / 100.0f, 1e-6)
        << "volume " << volume;
    for (std::size_t i = 0; i < got.size(); i += 97) {
      ASSERT_NEAR(got[i], reference[i] * static_cast<float>(volume) / 100.0f, 1e-6)
          << "volume " << volume << ", sample " << i;
    }
  }
  // A change while a tone sounds eases in over the fade time (72 samples at
  // 1.5 ms), so it does not click, and then holds.
  SquareWave turned;
  turned.push({440, 80});
  std::vector<float> before = renderSamples(turned, static_cast<std::size_t>(samplesAt(40)));
  turned.setVolume(30);
  std::vector<float> after = renderSamples(turned, static_cast<std::size_t>(samplesAt(20)));
  EXPECT_NEAR(peak(before, 0, before.size()), full, 1e-6);
  EXPECT_GT(peak(after, 0, 4), full * 0.9f) << "the level jumped at the change";
  EXPECT_LT(peak(after, 60, 72), full * 0.5f) << "the level had not eased down by the fade's end";
  EXPECT_NEAR(peak(after, 72, after.size()), full * 0.3f, 1e-6) << "after the change";
}

}  // namespace
}  // namespace backends::window
