/*
 * Answers the game's calls from a script, if there is one, without ever sleeping. Ordinary looks
 * go through consult(), which ends the run by throwing QuitRequested once the interrupt flag is
 * set and otherwise runs the script. Waiting for a key without a script throws ScriptStall, since
 * nothing could end the wait.
 */
#include "backends/headless/headless_backend.h"

#include "backends/headless/script_runner.h"

namespace backends::headless {

struct HeadlessBackend::Impl {
  std::optional<ScriptRunner> script;
  platform::PlaySettings settings;
  // Not owned: the flag must outlive the backend. Null until watchInterrupt gives one.
  const volatile std::sig_atomic_t* interrupted = nullptr;

  // The flag comes before the script, so no further command runs after an interrupt.
  void consult(platform::Input& input, const platform::GameClock& clock, ScriptRunner::Look look) {
    if (interrupted != nullptr && *interrupted != 0) throw platform::QuitRequested{};
    if (script) script->run(input, clock, look);
  }
};

HeadlessBackend::HeadlessBackend() : impl_(std::make_unique<Impl>()) {}

HeadlessBackend::HeadlessBackend(Script script) : HeadlessBackend() {
  // Must come before the next line, which moves the script away.
  impl_->settings = startSettings(script);
  impl_->script.emplace(std::move(script));
}

// Defined here because unique_ptr needs the complete Impl to delete it.
HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::watchInterrupt(const volatile std::sig_atomic_t* flag) {
  impl_->interrupted = flag;
}

void HeadlessBackend::pump(platform::Input& input, const platform::GameClock& clock) {
  impl_->consult(input, clock, ScriptRunner::Look::Read);
}

// Time is virtual: nothing to sleep for, only the commands that fell due.
void HeadlessBackend::sleepUntil(platform::Input& input, const platform::GameClock& clock) {
  impl_->consult(input, clock, ScriptRunner::Look::TimePasses);
}

namespace {
[[noreturn]] void stallWithoutScript() {
  throw ScriptStall("the game waits for a key and there is no script to give one");
}
}  // namespace

double HeadlessBackend::idle(platform::Input& input, const platform::GameClock& clock) {
  // Repeats the test of consult(), as idling calls the script's idle and not its run.
  if (impl_->interrupted != nullptr && *impl_->interrupted != 0) throw platform::QuitRequested{};
  if (!impl_->script) stallWithoutScript();
  return impl_->script->idle(input, clock);
}

void HeadlessBackend::keyAwaited(platform::Input& input, const platform::GameClock& clock) {
  if (!impl_->script) stallWithoutScript();
  impl_->script->keyAwaited(input, clock);
}

platform::PlaySettings HeadlessBackend::playSettings() const {
  return impl_->settings;
}

void HeadlessBackend::present(const platform::Screen& screen) {
  if (impl_->script) impl_->script->watch(screen);
}

}  // namespace backends::headless
