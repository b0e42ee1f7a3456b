#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/input_tap.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/trace.h"

// The one object through which the game meets the machine: the screen, the
// speaker, the keyboard, the joystick and time. The game never reads a
// clock; it says a tick, a frame or a wait is over, and the platform decides
// how long that lasts, sleeps, presents the picture and pumps events.
namespace platform {

using TraceFields = std::function<void(TraceLine&)>;

class Platform final : public SoundClock {
 public:
  explicit Platform(Backend& backend, double speedPercent = 100.0);

  Screen& screen() { return screen_; }
  Sound& sound() { return sound_; }
  Input& input() { return input_; }  // for backends and tests

  // --- keyboard ----------------------------------------------------------
  std::string pollKey();  // "", one character, or NUL + scan code
  std::string waitKey();  // sleeps until a key is there, then polls it
  // The same, but returns "" as soon as a change of control or sound from
  // outside the game is waiting (takePlayChange).
  std::string waitKeyOrPlayChange();
  // A poll in a loop that only a key ends, though time passes between polls.
  std::string pollAwaitedKey();
  void flushKeys();  // the keys typed and not yet polled are forgotten

  // --- joystick ----------------------------------------------------------
  // Axis 0 takes a new sample of the stick and returns its x; 1 returns the
  // y of the latest sample; 2 and 3 (joystick B) read 0. All 0 until the
  // first sample that finds a stick.
  int readAxis(int axis);
  void enableButtons() { buttonsEnabled_ = true; }
  int buttonTest();  // -1 while button 1 is held, else 0

  // --- time --------------------------------------------------------------
  // One play tick is over: writes its trace line {"scene":"play","tick":N,..}
  // with the fields given, presents the screen and sleeps until the tick's
  // deadline.
  void endTick(const TraceFields& fields = {});
  // One title or show frame is over, likewise {"scene":S,"frame":N,...}.
  void endFrame(std::string_view scene, int frame, const TraceFields& fields = {});
  // An empty wait of `counts` steps.
  void waitCounts(int counts);
  long ticksEnded() const { return clock_.ticksEnded; }
  double nowMs() const override { return clock_.gameMs; }
  void waitUntilMs(double ms) override;

  // --- trace -------------------------------------------------------------
  void setTrace(std::ostream* out) { trace_ = out; }
  bool tracing() const { return trace_ != nullptr; }
  // {"event":name, ...fields, "t":…}
  void event(std::string_view name, const TraceFields& fields = {});

  void present();

  // --- recording ---------------------------------------------------------
  void setInputTap(InputTap* tap) { tap_ = tap; }

  // --- settings ------------------------------------------------------------
  PlaySettings playSettings() const { return backend_.playSettings(); }
  void keepSettings(bool joystickControl, bool soundOn) {
    backend_.keepSettings(joystickControl, soundOn);
  }
  bool playChangeWaiting() const { return backend_.playChangeWaiting(); }
  PlaySettings takePlayChange() { return backend_.takePlayChange(); }
  // What the front end waits for from the player now; see Awaiting.
  void awaiting(Awaiting what) { backend_.awaiting(what); }

 private:
  // The one line every trace line is built in, so that its room is kept.
  TraceLine& freshTraceLine();
  void writeTrace(TraceLine& line);
  void passTime(double ms);
  void pump();
  std::string waitKey(bool orPlayChange);

  Backend& backend_;
  double scale_;  // real duration of a counted step: 100 / speed
  Screen screen_;
  Sound sound_;
  Input input_;
  GameClock clock_;
  int sampledX_ = 0;
  int sampledY_ = 0;
  bool buttonsEnabled_ = false;
  std::ostream* trace_ = nullptr;
  TraceLine traceLine_;
  InputTap* tap_ = nullptr;
  std::uint64_t presentedVersion_ = ~std::uint64_t{0};
};

}  // namespace platform
