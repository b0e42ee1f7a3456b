#pragma once

#include <csignal>
#include <string>

// The program and the console or terminal it was started from.
namespace app {

// Ctrl+C, SIGTERM, or the console closed: `flag` is set, and the game ends
// at its next look at the outside world, as when the window is closed. A
// signal that came before this call is taken now.
void watchInterrupts(volatile std::sig_atomic_t& flag);

// A Windows program with a window has no console of its own: its output
// goes to the console it was started from, when there is one.
void useStartingConsole();

// The one error that ends the program before the game starts, said on
// stderr and, where the player may have no console (started by a double
// click on Windows), in a message box too.
void sayFatal(const std::string& message);

}  // namespace app
