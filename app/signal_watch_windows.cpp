#include "app/signal_watch.h"

// windows.h comes first: the others build on it.
#include <windows.h>

namespace app {

namespace {

// The one thing a handler may touch.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void onInterrupt(int) {
  interrupted = 1;
}

// Ctrl+C, Ctrl+Break or the console closed, on a thread of its own. Once the
// console is closed, Windows ends the program when this returns: the game
// has this long to end as it does on Ctrl+C, keeping the scores.
BOOL WINAPI onConsoleEvent(DWORD event) {
  constexpr DWORD kGraceMs = 4000;
  interrupted = 1;
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    ::Sleep(kGraceMs);
  }
  return TRUE;
}

// Before main, as the POSIX build watches its signals from the first moment.
[[gnu::constructor]] void watchFirst() {
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

}  // namespace

const volatile std::sig_atomic_t* interruptedFlag() {
  return &interrupted;
}

}  // namespace app
