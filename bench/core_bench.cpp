// The emulated PC's core: placing a figure, probing a pixel, and a whole
// headless game in room 5 (three robots walking, three movers, Rix standing
// until the oxygen runs out), with and without a trace to a file.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "content/sprites.h"
#include "frontend/run.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace {

platform::Screen roomLikeScreen() {
  platform::Screen screen;
  screen.enterGraphics();
  for (int y = 20; y < 200; y += 30) screen.line(0, y, 319, y, 3);
  for (int x = 10; x < 320; x += 40) screen.line(x, 0, x, 199, 1);
  return screen;
}

// A robot's step: erased where it was, drawn one pixel on, at every
// alignment to the screen's cells.
void PlaceFigure(benchmark::State& state) {
  platform::Screen screen = roomLikeScreen();
  const content::Sprites sprites = content::buildSprites(screen);
  screen = roomLikeScreen();
  const platform::BitBlock& block = state.range(0) == 0 ? sprites.robotBlock : sprites.barBlock;
  int x = 100;
  for (auto _ : state) {
    screen.place(x, 80, block, platform::PlaceMode::Xor);
    x = x == 115 ? 100 : x + 1;
    screen.place(x, 80, block, platform::PlaceMode::Xor);
    benchmark::DoNotOptimize(screen.pixels().data());
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(PlaceFigure)->Arg(0)->Arg(1)->ArgName("bar");

// The probes of a robot's and Rix's step: a handful of single pixels.
void ProbePixels(benchmark::State& state) {
  const platform::Screen screen = roomLikeScreen();
  constexpr std::array<std::array<int, 2>, 6> kProbes{
      {{103, 92}, {104, 93}, {160, 50}, {10, 199}, {319, 0}, {-1, 5}}};
  for (auto _ : state) {
    int sum = 0;
    for (const auto& [x, y] : kProbes) sum += screen.readPixel(x, y);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(kProbes.size()) * state.iterations());
}
BENCHMARK(ProbePixels);

// A folder of its own for HS.DAT and the trace, gone at the end.
struct Folder {
  Folder() {
    std::string name = (std::filesystem::temp_directory_path() / "mopster-bench-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path = name;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::filesystem::path path;
};

// The whole program from its start: room 5 by its code, level 1, and
// state.range(0) play ticks; state.range(1) writes the trace to a file.
void Room5Game(benchmark::State& state) {
  const Folder folder;
  const std::string script =
      "key Enter\ntype RIX5\nkey p\nkey 1\nticks " + std::to_string(state.range(0)) + "\nquit\n";
  for (auto _ : state) {
    backends::headless::HeadlessBackend backend(backends::headless::parseScript(script));
    std::ofstream trace;
    platform::Platform platform(backend);
    if (state.range(1) != 0) {
      trace.open(folder.path / "trace.jsonl", std::ios::binary);
      platform.setTrace(&trace);
    }
    try {
      frontend::run(platform, folder.path);
    } catch (const platform::QuitRequested&) {
    }
  }
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                               benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Room5Game)
    ->ArgsProduct({{1, 3000, 8990}, {0, 1}})
    ->ArgNames({"ticks", "trace"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
