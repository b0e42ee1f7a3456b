/*
 * Gives each call to the real window first and then to the script runner, with the same input and
 * clock, so player keys and script commands meet in one input.
 */
#include "backends/headless/scripted_backend.h"

namespace backends::headless {

void ScriptedBackend::pump(platform::Input& input, const platform::GameClock& clock) {
  window_.pump(input, clock);
  runner_.run(input, clock, ScriptRunner::Look::Read);
}

void ScriptedBackend::sleepUntil(platform::Input& input, const platform::GameClock& clock) {
  window_.sleepUntil(input, clock);
  runner_.run(input, clock, ScriptRunner::Look::TimePasses);
}

double ScriptedBackend::idle(platform::Input& input, const platform::GameClock& clock) {
  window_.pump(input, clock);
  // A key already in the input ends the wait now; the script is not asked for one.
  if (input.keys.size() > 0) return clock.gameMs;
  const double due = runner_.idle(input, clock);
  if (due > clock.gameMs) {
    // The window lets the real time pass until the script's wait is over.
    platform::GameClock until = clock;
    until.gameMs = due;
    window_.sleepUntil(input, until);
  }
  return due;
}

void ScriptedBackend::present(const platform::Screen& screen) {
  // The runner keeps the address, not a copy, so the screen must outlive any later shot or dump.
  runner_.watch(screen);
  window_.present(screen);
}

}  // namespace backends::headless
