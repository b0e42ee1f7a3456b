#include "app/signal_watch.h"

#include <unistd.h>

#include <cstdlib>

namespace app {

namespace {

// Once asked to end, the game has this long to do so, keeping the scores;
// then the signal ends it as it ends any program, even one caught in a call
// that never comes back (a display that went away mid-request).
constexpr unsigned kGraceSeconds = 4;

// The only things a signal handler may touch.
volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t firstSignal = 0;

void setAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

extern "C" void onGraceOver(int) {
  if (firstSignal == 0) return;  // not the game's own alarm
  setAction(firstSignal, SIG_DFL);
  raise(firstSignal);
}

extern "C" void onInterrupt(int signal) {
  if (interrupted != 0) return;
  interrupted = 1;
  firstSignal = signal;
  alarm(kGraceSeconds);
}

// The game ended in time: the rest of the way out is not cut short.
extern "C" void cancelGrace() {
  alarm(0);
}

void watchSignals(int /*argc*/, char** /*argv*/, char** /*envp*/) {
  setAction(SIGALRM, onGraceOver);
  setAction(SIGINT, onInterrupt);
  setAction(SIGTERM, onInterrupt);
  std::atexit(cancelGrace);
  // A signal that came before the game could watch for it is taken now.
  sigset_t watched;
  sigemptyset(&watched);
  sigaddset(&watched, SIGINT);
  sigaddset(&watched, SIGTERM);
  sigaddset(&watched, SIGALRM);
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
