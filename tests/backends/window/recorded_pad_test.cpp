#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "backends/headless/recorder.h"
#include "backends/headless/script.h"
#include "backends/headless/scripted_backend.h"
#include "dummy_drivers.h"
#include "platform/platform.h"
#include "virtual_pad.h"

namespace backends::window {
namespace {

// Fast, so the window's real-time ticks take little of the test's time.
constexpr double kSpeed = 1000;

// The pad as the player holds it from a given tick on.
struct PadMove {
  int tick;
  Sint16 x;
  Sint16 y;
  bool button;
  bool unplug = false;
};

// Reads the stick and the button as a play tick does, every tick, and notes
// what the game got. `move` is called before each tick.
template <class Move>
std::vector<std::string> readEveryTick(platform::Platform& p, int ticks, Move move) {
  std::vector<std::string> log;
  p.enableButtons();
  for (int tick = 0; tick < ticks; ++tick) {
    move(tick);
    const int x = p.readAxis(0);
    const int y = p.readAxis(1);
    const int button = p.buttonTest();
    log.push_back("tick " + std::to_string(tick) + ": " + std::to_string(x) + " " +
                  std::to_string(y) + " " + std::to_string(button));
    p.endTick();
  }
  return log;
}

TEST(RecordedPad, StickMovesAndTheButtonReplayExactlyWithoutThePad) {
  auto window = testing::openDummy(1);
  ASSERT_NE(window, nullptr);
  testing::VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();

  const std::vector<PadMove> moves = {
      {2, -32768, 0, false},   {5, 32767, 32767, false}, {6, 32767, 32767, true},
      {9, 0, -20000, true},    {12, 0, -6000, false},    {15, 12000, 0, true},
      {18, 0, 0, false, true},
  };
  std::string recording;
  backends::headless::Recorder recorder([&](std::string_view text) { recording += text; });
  recorder.start({"mopster", "today", static_cast<int>(kSpeed), std::nullopt, {true, {}}});
  std::vector<std::string> live;
  {
    platform::Platform platform(*window, kSpeed);
    platform.setInputTap(&recorder);
    live = readEveryTick(platform, 24, [&](int tick) {
      for (const PadMove& m : moves) {
        if (m.tick != tick) continue;
        if (m.unplug) {
          pad.unplug();
          continue;
        }
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, m.x);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, m.y);
        pad.button(SDL_CONTROLLER_BUTTON_A, m.button);
      }
    });
    recorder.finish();
  }
  ASSERT_NE(recording.find("button 1"), std::string::npos) << recording;
  ASSERT_NE(recording.find("button 0"), std::string::npos) << recording;
  ASSERT_NE(recording.find("stick "), std::string::npos) << recording;

  // Headless, and in the window with no pad plugged in.
  backends::headless::HeadlessBackend headless(backends::headless::parseScript(recording));
  platform::Platform headlessReplay(headless, kSpeed);
  EXPECT_EQ(readEveryTick(headlessReplay, 24, [](int) {}), live) << recording;
  EXPECT_EQ(headless.playSettings().joystickControl, std::optional<bool>(true));

  backends::headless::ScriptedBackend scripted(*window, backends::headless::parseScript(recording));
  platform::Platform windowReplay(scripted, kSpeed);
  EXPECT_EQ(readEveryTick(windowReplay, 24, [](int) {}), live) << recording;
}

}  // namespace
}  // namespace backends::window
