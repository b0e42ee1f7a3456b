// The CPU scaler's cost: a whole picture, and the rectangles a typical play
// tick changes (Rix and three robots, each a 7x12 figure moved a step),
// drawn into window pixels at three window sizes.
#include <benchmark/benchmark.h>

#include <vector>

#include "backends/window/sharp_scaler.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace {

using backends::window::Box;
using backends::window::SharpScaler;

// The picture, window buffer and changed rectangles for the two drawing benchmarks, made before
// the timed loop so that only the scaling is measured.
struct Fixture {
  explicit Fixture(int w, int h)
      : width(w),
        scaler(platform::kScreenWidth, platform::kScreenHeight, backends::window::aspectBox(w, h)),
        window(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    platform::Screen screen;
    screen.enterGraphics();
    screen.setPalette(1);
    for (int y = 20; y < 200; y += 30) screen.line(0, y, 319, y, 3);
    for (int x = 10; x < 320; x += 40) screen.line(x, 0, x, 199, 1);
    picture = platform::render(screen);
    // A tick: every figure erased and drawn one step on.
    platform::ChangedArea changed;
    changed.clear();
    for (auto [fx, fy] : {std::pair{40, 150}, {100, 60}, {200, 100}, {262, 30}}) {
      for (int y = fy; y < fy + 12; ++y) {
        // Nine columns hold a 7-wide figure before and after a step of two pixels: from x 40 the
        // old place ends at 46, the new one at 48.
        for (int x = fx; x < fx + 9; ++x) changed.markPixel(x, y);
      }
    }
    tick = changed.rects(platform::kScreenWidth, platform::kScreenHeight);
  }
  int width;
  SharpScaler scaler;
  platform::Picture picture;
  std::vector<std::uint32_t> window;
  std::vector<platform::PictureRect> tick;
};

void FullFrame(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    f.scaler.draw(f.picture.rgb.data(), f.window.data(), f.width, f.scaler.box());
    // Nothing reads the window, so this keeps the compiler from dropping the drawing.
    benchmark::DoNotOptimize(f.window.data());
  }
}

void TypicalTick(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    for (const auto& r : f.tick) {
      // The changed rectangle is in picture pixels and draw wants a window box; the conversion
      // sits inside the loop, so its cost counts too.
      Box area = f.scaler.cover(r);
      f.scaler.draw(f.picture.rgb.data(), f.window.data(), f.width, area);
    }
    benchmark::DoNotOptimize(f.window.data());
  }
  // The count depends on how rects() groups the marked pixels, and each rectangle costs one cover
  // and one draw.
  state.counters["rects"] = static_cast<double>(f.tick.size());
}

// Times building a scaler alone: the box is worked out beforehand and nothing is drawn.
void TableForASize(benchmark::State& state) {
  const Box box = backends::window::aspectBox(static_cast<int>(state.range(0)),
                                              static_cast<int>(state.range(1)));
  for (auto _ : state) {
    SharpScaler scaler(platform::kScreenWidth, platform::kScreenHeight, box);
    benchmark::DoNotOptimize(&scaler);
  }
}

// Width and height arrive as range(0) and range(1); the sizes are 2, 4 and 6 times 320x240.
void sizes(benchmark::internal::Benchmark* b) {
  b->Args({640, 480})->Args({1280, 960})->Args({1920, 1440})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(FullFrame)->Apply(sizes);
BENCHMARK(TypicalTick)->Apply(sizes);
BENCHMARK(TableForASize)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
