/*
 * Answers the game's calls for input and time from an optional script instead of a window. Reading
 * input and passing time go through one check, which ends the run by an exception if the interrupt
 * flag is set and otherwise lets the script act. Waiting for a key without a script throws
 * ScriptStall, since no key could come.
 */
#include "platform/harness/headless_backend.h"

#include "platform/harness/script_runner.h"

namespace platform::harness {

struct HeadlessBackend::Impl {
  std::optional<ScriptRunner> script;
  PlaySettings settings;
  // Belongs to the caller and is read on later calls, so it must stay alive as long as they come;
  // null means no flag is watched.
  const volatile std::sig_atomic_t* interrupted = nullptr;

  void consult(Input& input, const GameClock& clock, ScriptRunner::Look look) {
    if (interrupted != nullptr && *interrupted != 0) throw QuitRequested{};
    if (script) script->run(input, clock, look);
  }
};

HeadlessBackend::HeadlessBackend() : impl_(std::make_unique<Impl>()) {}

HeadlessBackend::HeadlessBackend(Script script) : HeadlessBackend() {
  // The settings are taken first because the next line moves the script away.
  impl_->settings = startSettings(script);
  impl_->script.emplace(std::move(script));
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::watchInterrupt(const volatile std::sig_atomic_t* flag) {
  impl_->interrupted = flag;
}

void HeadlessBackend::pump(Input& input, const GameClock& clock) {
  impl_->consult(input, clock, ScriptRunner::Look::Read);
}

// Time is virtual: nothing to sleep for, only the commands that fell due.
void HeadlessBackend::sleepUntil(Input& input, const GameClock& clock) {
  impl_->consult(input, clock, ScriptRunner::Look::TimePasses);
}

namespace {
[[noreturn]] void stallWithoutScript() {
  throw ScriptStall("the game waits for a key and there is no script to give one");
}
}  // namespace

double HeadlessBackend::idle(Input& input, const GameClock& clock) {
  // Tested before the script, so an interrupt ends the run with QuitRequested even where a missing
  // script would stall.
  if (impl_->interrupted != nullptr && *impl_->interrupted != 0) throw QuitRequested{};
  if (!impl_->script) stallWithoutScript();
  return impl_->script->idle(input, clock);
}

void HeadlessBackend::keyAwaited(Input& input, const GameClock& clock) {
  if (!impl_->script) stallWithoutScript();
  impl_->script->keyAwaited(input, clock);
}

PlaySettings HeadlessBackend::playSettings() const {
  return impl_->settings;
}

void HeadlessBackend::present(const Screen& screen) {
  if (impl_->script) impl_->script->watch(screen);
}

}  // namespace platform::harness
