#include "app/signal_watch.h"

namespace app {

namespace {

// The one thing a signal handler may touch.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void onInterrupt(int) {
  interrupted = 1;
}

}  // namespace

void watchSignals() {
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

const volatile std::sig_atomic_t* interruptedFlag() {
  return &interrupted;
}

}  // namespace app
