#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/window/sdl_backend.h"
#include "dummy_drivers.h"
#include "frontend/run.h"
#include "platform/platform.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "virtual_pad.h"

namespace backends::window {
namespace {

using platform::Awaiting;

// Fast, so that the game over comes in a few seconds.
constexpr double kSpeed = 1000;

// One press of a pad button, made when the game looks for a key during the
// wait named.
struct Press {
  Awaiting during;
  SDL_GameControllerButton button;
};

// A player with the pad alone, who watches what the game waits for (as the
// strip does) and presses the next button of the plan while it waits: down
// at one look for a key, up at the next.
class PadPlayer final : public platform::Backend {
 public:
  PadPlayer(SdlBackend& window, testing::VirtualPad& pad, std::vector<Press> plan)
      : window_(window), pad_(pad), plan_(std::move(plan)) {}

  void pump(platform::Input& input, const platform::GameClock& clock) override {
    window_.pump(input, clock);
  }
  void sleepUntil(platform::Input& input, const platform::GameClock& clock) override {
    window_.sleepUntil(input, clock);
  }
  double idle(platform::Input& input, const platform::GameClock& clock) override {
    pressNext();
    return window_.idle(input, clock);
  }
  void keyAwaited(platform::Input& input, const platform::GameClock& clock) override {
    pressNext();
    window_.keyAwaited(input, clock);
  }
  void present(const platform::Screen& screen) override { window_.present(screen); }
  bool hasWallClock() const override { return true; }
  double wallMs() const override { return window_.wallMs(); }
  platform::PlaySettings playSettings() const override { return window_.playSettings(); }
  void keepSettings(bool joystickControl, bool soundOn) override {
    window_.keepSettings(joystickControl, soundOn);
  }
  void awaiting(Awaiting what) override {
    now_ = what;
    // In play the stick is held right, which in room 5 walks Rix off the
    // edge of his floor, three times over.
    pad_.axis(SDL_CONTROLLER_AXIS_LEFTX, what == Awaiting::Play ? 32767 : 0);
    window_.awaiting(what);
  }

  std::size_t done() const { return next_; }
  Awaiting lastNotice() const { return now_; }

 private:
  // A game that waits on after the plan, or for what the plan does not
  // answer, ends the test rather than hanging it.
  static constexpr double kLongestGameMs = 60000;

  void pressNext() {
    if (window_.wallMs() > kLongestGameMs) throw platform::QuitRequested{};
    if (next_ >= plan_.size() || plan_[next_].during != now_) return;
    // Every other look, so that SDL sees the button go down and come up.
    if (++looks_ % 2 != 0) return;
    pad_.button(plan_[next_].button, !down_);
    down_ = !down_;
    if (!down_) ++next_;
  }

  SdlBackend& window_;
  testing::VirtualPad& pad_;
  std::vector<Press> plan_;
  Awaiting now_ = Awaiting::Play;
  std::size_t next_ = 0;
  long looks_ = 0;
  bool down_ = false;
};

std::vector<Press> presses(Awaiting during, std::initializer_list<SDL_GameControllerButton> bs) {
  std::vector<Press> out;
  for (SDL_GameControllerButton b : bs) out.push_back({during, b});
  return out;
}

// A whole game with the pad alone, in the window (on SDL's display-less
// drivers here, under Xvfb in pad_alone_window_test.sh): past the
// instructions, the room-start code RIX5 typed through the letter picker,
// level 1, a game over in room 5, a name typed through the picker into
// HS.DAT, the table, and Esc from the strip to leave.
TEST(PadAlone, AWholeGameFromTheFirstKeyToLeaving) {
  if (!std::getenv("SDL_VIDEODRIVER")) testing::useDummyDrivers();
  testing_support::TempDir dir;
  {
    // A game of no score still takes the first place.
    std::ofstream out(dir.path() / "HS.DAT", std::ios::binary);
    out << "A\r\n-1\r\nB\r\n-2\r\nC\r\n-3\r\nD\r\n-4\r\nE\r\n-5\r\n\x1a";
  }
  std::string error;
  WindowOptions options;
  options.scale = 1;
  auto window = SdlBackend::open(options, error);
  ASSERT_NE(window, nullptr) << error;
  testing::VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  platform::Input plugged;
  window->pump(plugged, platform::GameClock{});

  using enum Awaiting;
  constexpr auto kA = SDL_CONTROLLER_BUTTON_A;
  constexpr auto kLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
  constexpr auto kRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  constexpr auto kUp = SDL_CONTROLLER_BUTTON_DPAD_UP;
  constexpr auto kDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
  // From A on the picker: R, I and X.
  const auto rix = {kDown,  kRight, kRight, kRight, kRight, kA,     kUp,    kRight,
                    kRight, kRight, kRight, kA,     kDown,  kRight, kRight, kA};
  std::vector<Press> plan;
  auto add = [&](const std::vector<Press>& more) {
    plan.insert(plan.end(), more.begin(), more.end());
  };
  add(presses(AnyKey, {kA, kA}));   // the first brings the strip up, the second is Continue
  add(presses(Menu, {kLeft, kA}));  // Code opens the picker
  add(presses(Menu, rix));
  // From X: down to 8, along to 5; down to Code, which closes the picker;
  // round to P.
  add(presses(Menu, {kDown, kLeft, kLeft, kLeft, kA, kDown, kA, kRight, kA}));
  add(presses(LevelQuestion, {kA}));  // 1
  add(presses(NameEntry, rix));
  add(presses(NameEntry, {kDown, kDown, kA}));  // Enter, under 8
  add(presses(Menu, {kLeft, kLeft, kA}));       // round to Esc
  const std::size_t steps = plan.size();

  PadPlayer player(*window, pad, plan);
  platform::Platform platform(player, kSpeed);
  std::ostringstream traceText;
  platform.setTrace(&traceText);
  int exitCode = -1;
  try {
    exitCode = frontend::run(platform, dir.path());
  } catch (const platform::QuitRequested&) {
  }
  const std::string trace = traceText.str();
  EXPECT_EQ(exitCode, 0) << "the game did not end from the menu's Esc";
  EXPECT_EQ(player.done(), steps) << "presses made of the plan; the last notice was "
                                  << static_cast<int>(player.lastNotice());
  for (const char* want : {R"("event":"level","level":1,)", R"("event":"roomEntry","room":5,)",
                           R"("event":"gameOver")", R"("event":"highScore","place":1,"name":"RIX")",
                           R"("event":"scoresSaved")", R"("event":"exit")"}) {
    EXPECT_NE(trace.find(want), std::string::npos) << "no " << want << " in the trace";
  }
  const std::string table = testing_support::fileBytes(dir.path() / "HS.DAT");
  EXPECT_EQ(table.substr(0, 10), "RIX\r\n 0 \r\n") << table;
}

}  // namespace
}  // namespace backends::window
