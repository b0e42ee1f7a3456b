#include "app/signal_watch.h"

namespace app {

namespace {

// The one thing a signal handler may touch.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void onInterrupt(int) {
  interrupted = 1;
}

void watchSignals(int /*argc*/, char** /*argv*/, char** /*envp*/) {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A signal that came before the game could watch for it is taken now.
  sigset_t watched;
  sigemptyset(&watched);
  sigaddset(&watched, SIGINT);
  sigaddset(&watched, SIGTERM);
  sigprocmask(SIG_UNBLOCK, &watched, nullptr);
}

// The loader runs the program's .preinit_array before anything else of it or
// of its libraries, as soon as the libraries are loaded: a signal from then on
// is the game's to handle, however early it comes. The program links this
// file in by asking for the flag.
[[gnu::used,
  gnu::section(".preinit_array")]] void (*const kWatchSignalsFirst)(int, char**,
                                                                    char**) = watchSignals;

}  // namespace

const volatile std::sig_atomic_t* interruptedFlag() {
  return &interrupted;
}

}  // namespace app
