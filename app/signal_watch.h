#pragma once

#include <csignal>

// Ctrl+C or SIGTERM, at any moment: the game ends at its next look at the
// outside world, as when the window is closed. Both are watched from the
// program's first moment, before main.
namespace app {

// Set once either signal came; the backends look at it.
const volatile std::sig_atomic_t* interruptedFlag();

}  // namespace app
