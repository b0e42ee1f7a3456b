/*
 * Checks that a script played through ScriptedBackend drives the program while the window beneath
 * it still sleeps, shows and takes typed keys. Each test wraps a FakeWindow and a parsed script in
 * a backend, puts a Platform on top and asks the platform for keys. Calls go down to the window,
 * which counts or records them, and its keys come back through the platform's input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/script.h"
#include "backends/headless/scripted_backend.h"
#include "platform/platform.h"

namespace backends::headless {
namespace {

// A window that records how long it was asked to let time pass, and types
// the keys a test gives it.
class FakeWindow final : public platform::Backend {
 public:
  void pump(platform::Input& input, const platform::GameClock&) override { deliver(input); }
  void sleepUntil(platform::Input& input, const platform::GameClock& clock) override {
    slept.push_back(clock.gameMs);
    deliver(input);
  }
  double idle(platform::Input&, const platform::GameClock& clock) override {
    ++idles;
    // Answers with a time 1000 ms on, so a script wait that came here would overshoot the 300 ms
    // the first test expects.
    return clock.gameMs + 1000;
  }
  void present(const platform::Screen&) override { ++presents; }
  bool hasWallClock() const override { return true; }
  double wallMs() const override { return 7; }

  std::vector<std::string> typed;
  std::vector<double> slept;
  int idles = 0;
  int presents = 0;

 private:
  void deliver(platform::Input& input) {
    for (const std::string& key : typed) input.keys.push(key);
    // Emptied after delivery, so a typed key arrives once however often the window is called.
    typed.clear();
  }
};

TEST(ScriptedWindow, AScriptWaitSleepsTheWindowUntilItEnds) {
  FakeWindow window;
  ScriptedBackend backend(window, parseScript("wait 300\nkey A\n"));
  platform::Platform platform(backend);
  EXPECT_EQ(platform.waitKey(), "A");
  EXPECT_DOUBLE_EQ(platform.nowMs(), 300.0);
  ASSERT_FALSE(window.slept.empty());
  EXPECT_DOUBLE_EQ(window.slept.back(), 300.0) << "the window must let the real time pass";
  EXPECT_EQ(window.idles, 0);
  EXPECT_GE(window.presents, 1);
  EXPECT_TRUE(backend.hasWallClock());
  // The 7 is the fake's fixed answer, so getting it here shows that the call reaches the window.
  EXPECT_DOUBLE_EQ(backend.wallMs(), 7.0);
}

TEST(ScriptedWindow, ThePlayersKeysStillCome) {
  FakeWindow window;
  ScriptedBackend backend(window, parseScript("ticks 2\nkey B\n"));
  platform::Platform platform(backend);
  window.typed = {"x"};
  EXPECT_EQ(platform.pollKey(), "x");
  platform.endTick();
  platform.endTick();
  // The script holds B back for two ticks, and the two endTick calls above let them pass.
  EXPECT_EQ(platform.pollKey(), "B");
  EXPECT_THROW(platform.pollKey(), platform::QuitRequested) << "the script is over";
}

TEST(ScriptedWindow, AKeyTheScriptCannotGiveIsAStallThereToo) {
  FakeWindow window;
  ScriptedBackend backend(window, parseScript("frames 3\nkey B\n"));
  platform::Platform platform(backend);
  EXPECT_THROW(platform.waitKey(), ScriptStall);
}

}  // namespace
}  // namespace backends::headless
