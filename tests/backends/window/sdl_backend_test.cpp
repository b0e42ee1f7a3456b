#include "backends/window/sdl_backend.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "dummy_drivers.h"
#include "tests/support/temp_dir.h"

namespace backends::window {
namespace {

// `std::clock` counts processor time, not elapsed time: a sleeping wait adds next to nothing,
// while a spinning one adds about as much as the wall clock does.
double cpuMs() {
  return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

TEST(SdlBackend, SleepsToTheTicksDeadlineWithoutSpinning) {
  auto backend = testing::openDummy(1);
  ASSERT_NE(backend, nullptr);
  platform::Input input;
  platform::GameClock clock;
  double startWall = backend->wallMs();
  double startCpu = cpuMs();
  for (int tick = 1; tick <= 8; ++tick) {
    // The deadline is a point in game time, not a length: 25, 50 and so on up to 200 ms, so small
    // delays in one tick need not add up over the eight.
    clock.gameMs = 25.0 * tick;
    backend->sleepUntil(input, clock);
    EXPECT_GE(backend->wallMs(), clock.gameMs - 1.0) << "tick " << tick << " ended early";
  }
  double wall = backend->wallMs() - startWall;
  EXPECT_LT(wall, 200.0 + 60.0) << "eight ticks of 25 ms";
  EXPECT_LT(cpuMs() - startCpu, 0.5 * wall) << "the wait kept the processor busy";
}

TEST(SdlBackend, AfterAStallTheGameGoesOnAtItsPaceInsteadOfRacing) {
  auto backend = testing::openDummy(1);
  ASSERT_NE(backend, nullptr);
  platform::Input input;
  platform::GameClock clock;
  clock.gameMs = 25;
  backend->sleepUntil(input, clock);
  SDL_Delay(300);  // the machine stalls for 300 ms
  clock.gameMs = 50;
  backend->sleepUntil(input, clock);  // late: no wait
  double before = backend->wallMs();
  clock.gameMs = 75;
  // By now about 325 ms have passed, so on the old schedule the 75 ms deadline would be long gone
  // and this call would return at once. Lasting at least 20 of its 25 ms shows that the schedule
  // moved along with the stall.
  backend->sleepUntil(input, clock);
  EXPECT_GE(backend->wallMs() - before, 20.0) << "the tick after a stall must still last";
}

TEST(SdlBackend, WaitingForAKeyLetsGameTimeRunWithRealTime) {
  auto backend = testing::openDummy(1);
  ASSERT_NE(backend, nullptr);
  platform::Input input;
  platform::GameClock clock;
  clock.gameMs = 10;
  backend->sleepUntil(input, clock);
  double startCpu = cpuMs();
  double start = backend->wallMs();
  double t = clock.gameMs;
  while (backend->wallMs() - start < 100) {
    double next = backend->idle(input, clock);
    ASSERT_GE(next, t) << "game time ran backwards";
    // The time `idle` returns becomes the clock for the next call, as nothing else moves the
    // game's time on here.
    t = clock.gameMs = next;
  }
  EXPECT_NEAR(t - 10.0, backend->wallMs() - start, 15.0) << "game time stayed with real time";
  EXPECT_LT(cpuMs() - startCpu, 50.0) << "waiting for a key kept the processor busy";
}

// The samples the disk audio driver wrote: the device's own format, 32-bit
// floats at 48 kHz.
std::vector<float> readSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The division drops a partial float at the end of the file, and the copy below takes only whole
  // samples.
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  return out;
}

TEST(SdlBackend, TonesReachTheAudioDeviceAndAStopSilencesThem) {
  const testing_support::TempDir dir("sdl-audio");
  const auto file = dir.path() / "audio.raw";
  testing::useDummyDrivers("disk");
  // Set before the backend opens, since the disk driver takes its file name from here when the
  // device is opened.
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    // The backend lives only in this inner scope, so it is destroyed before the file is read back.
    std::string error;
    WindowOptions options;
    options.scale = 1;
    auto backend = SdlBackend::open(options, error);
    ASSERT_NE(backend, nullptr) << error;
    ASSERT_NE(backend->audio(), nullptr);
    backend->audio()->push({523, 2000});  // 3.4 s
    SDL_Delay(250);
    backend->audio()->stop();
    SDL_Delay(250);
  }
  auto s = readSamples(file);
  std::filesystem::remove(file);
  // These starting values make a silent or empty file fail the check below, as `first` stays at
  // the size and `last` at 0.
  std::size_t first = s.size(), last = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != 0.0f) {
      first = std::min(first, i);
      last = i;
    }
  }
  ASSERT_LT(first, last) << "no sound in " << s.size() << " samples";
  double heardMs = static_cast<double>(last - first) / 48.0;
  EXPECT_GT(heardMs, 150.0);
  EXPECT_LT(heardMs, 350.0) << "the stop came after 250 ms";
  int changes = 0;
  for (std::size_t i = first + 1; i <= last; ++i) {
    if ((s[i - 1] < 0) != (s[i] < 0)) ++changes;
  }
  // A wave changes sign twice in each period: 523 Hz heard for 250 ms gives about 261 changes, and
  // 261 / 2 / 0.25 is 522 Hz, within the 2 % allowed.
  double hz = changes / 2.0 / (static_cast<double>(last - first) / 48000.0);
  EXPECT_NEAR(hz, 523.0, 523.0 * 0.02);
}

}  // namespace
}  // namespace backends::window
