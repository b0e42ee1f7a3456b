#pragma once

#include <cstddef>
#include <utility>

#include "backends/headless/script.h"
#include "platform/backend.h"
#include "platform/say.h"

// Carries out a --script in game time, for any backend: each time the game
// reads its input or lets time pass, the commands now due are done, until a
// wait, ticks or frames command holds the rest back.
namespace backends::headless {

class ScriptRunner {
 public:
  explicit ScriptRunner(Script script, platform::Say say = platform::sayOnStderr)
      : script_(std::move(script)), say_(std::move(say)) {}

  // The screen that shot and dump read when their line comes.
  void watch(const platform::Screen& screen) { screen_ = &screen; }

  // Why the script is consulted: the game reads its keyboard or joystick, or
  // it lets game time pass.
  enum class Look { Read, TimePasses };

  // Does every command now due. Throws QuitRequested on `quit`, and when the
  // game reads its input once the script is over and every key it gave has
  // been polled: the game still acts on the last key before the run ends.
  void run(platform::Input& input, const platform::GameClock& clock, Look look);

  // The game waits for a key and none is there: the game time at which the
  // script gives one. Throws ScriptStall when it never can, QuitRequested
  // when it is over.
  double idle(platform::Input& input, const platform::GameClock& clock);

  // The game waits for a key while it goes on moving, and none is there:
  // throws ScriptStall when the script holds on play ticks, which cannot
  // come before a key.
  void keyAwaited(const platform::Input& input, const platform::GameClock& clock) const;

 private:
  bool holding(const ScriptCommand& command, const platform::GameClock& clock) const;
  void carryOut(const ScriptCommand& command, platform::Input& input);
  void runDue(platform::Input& input, const platform::GameClock& clock, Look look);
  [[noreturn]] static void stall(const ScriptCommand& command);

  Script script_;
  std::size_t next_ = 0;
  // The clock when the next command was reached; the script starts at zero.
  platform::GameClock reached_;
  // The game's reads of its input, over the whole run and when the next
  // command was reached: what `reads` counts.
  long reads_ = 0;
  long reachedReads_ = 0;
  const platform::Screen* screen_ = nullptr;
  platform::Say say_;
};

}  // namespace backends::headless
