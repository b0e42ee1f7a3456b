/*
 * Checks the log of the speaker, in which sounds and stops become JSON lines stamped with a time
 * in milliseconds. The first test calls the log directly, the second checks the time format alone,
 * and the last goes through a Platform whose speaker has been given the log.
 */
#include <gtest/gtest.h>

#include "platform/milliseconds.h"

#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "backends/headless/sound_log_file.h"
#include "platform/platform.h"

namespace backends::headless {
namespace {

TEST(SoundLogFile, EachEntryAndStopIsOneJsonLine) {
  std::ostringstream out;
  SoundLogFile log(out);
  log.entry(0, platform::SoundEntry{523, 18});
  // A tone of 0 comes out as a silence field in place of the tone field.
  log.entry(12.5, platform::SoundEntry{0, 2});
  log.entry(1000.0 / 3.0, platform::SoundEntry{1047, 76});
  log.stopped(40);
  EXPECT_EQ(out.str(),
            "{\"t\":0,\"tone\":523,\"units\":18}\n"
            "{\"t\":12.5,\"silence\":2}\n"
            "{\"t\":333.333,\"tone\":1047,\"units\":76}\n"
            "{\"t\":40,\"stop\":true}\n");
}

TEST(SoundLogFile, TimesHaveAtMostThreeDecimals) {
  struct Case {
    double ms;
    std::string text;
  };
  // 99.9996 rounds up to a bare 100, and -0.0001 rounds to 0 and loses its sign. 0.0625 is exact
  // in binary, so it is a true half at the third decimal.
  const std::vector<Case> cases = {
      {0, "0"},
      {25, "25"},
      {0.5, "0.5"},
      {1.0 / 3, "0.333"},
      {2.0 / 3, "0.667"},
      {99.9996, "100"},
      {1e7 + 0.25, "10000000.25"},
      {-0.0001, "0"},
      // Halves go away from zero, as in the trace.
      {0.0625, "0.063"},
      {1.0625, "1.063"},
      {-0.0625, "-0.063"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::formatMs(c.ms), c.text) << c.ms;
}

TEST(SoundLogFile, ThePlatformsSpeakerWritesToIt) {
  HeadlessBackend backend;
  platform::Platform platform(backend);
  std::ostringstream out;
  SoundLogFile log(out);
  platform.sound().setLog(&log);
  platform.waitCounts(30);
  // This call adds no line to the log; the two lines expected below come from the tone calls.
  platform.sound().playTune("MB");
  platform.sound().tone(440, 1);
  // A length of 0 is logged as a stop, while the length of 1 above is logged as 32 units.
  platform.sound().tone(440, 0);
  EXPECT_EQ(out.str(),
            "{\"t\":30,\"tone\":440,\"units\":32}\n"
            "{\"t\":30,\"stop\":true}\n");
}

}  // namespace
}  // namespace backends::headless
