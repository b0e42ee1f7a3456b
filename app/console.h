#pragma once

#include <string>
#include <vector>

// The program and the console or terminal it was started from.
namespace app {

// The program's arguments (without its name) in UTF-8: on Windows as the
// system keeps them, in UTF-16, whatever the code page.
std::vector<std::string> commandLine(int argc, char** argv);

// A Windows program with a window has no console of its own: its output
// goes to the console it was started from, when there is one.
void useStartingConsole();

// The one error that ends the program before the game starts, said on
// stderr and, where the player may have no console (started by a double
// click on Windows), in a message box too.
void sayFatal(const std::string& message);

}  // namespace app
