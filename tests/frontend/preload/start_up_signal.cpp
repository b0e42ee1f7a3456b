// Loaded into the game with LD_PRELOAD: sends the game SIGINT or SIGTERM
// while the loader is still starting its libraries, long before main.
#include <signal.h>

#include <cstdlib>
#include <string_view>

namespace {

[[gnu::constructor]] void signalDuringStartUp() {
  const char* which = std::getenv("MOPSTER_START_UP_SIGNAL");
  if (which == nullptr) return;
  raise(std::string_view(which) == "TERM" ? SIGTERM : SIGINT);
}

}  // namespace
