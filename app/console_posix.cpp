#include "app/console.h"

#include <iostream>

namespace app {

std::vector<std::string> commandLine(int argc, char** argv) {
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

// A terminal program has its terminal already.
void useStartingConsole() {}

void sayFatal(const std::string& message) {
  std::cerr << message << "\n";
}

}  // namespace app
