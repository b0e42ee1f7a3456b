#include "app/console.h"

#include <iostream>

namespace app {

namespace {

volatile std::sig_atomic_t* watchedFlag = nullptr;

extern "C" void onInterrupt(int) {
  if (watchedFlag != nullptr) *watchedFlag = 1;
}

}  // namespace

void watchInterrupts(volatile std::sig_atomic_t& flag) {
  watchedFlag = &flag;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigset_t watched;
  sigemptyset(&watched);
  sigaddset(&watched, SIGINT);
  sigaddset(&watched, SIGTERM);
  sigprocmask(SIG_UNBLOCK, &watched, nullptr);
}

// A terminal program has its terminal already.
void useStartingConsole() {}

void sayFatal(const std::string& message) {
  std::cerr << message << "\n";
}

}  // namespace app
