#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

// The game headless and in a window; a signal ends either cleanly.
struct Mode {
  const char* what;
  std::vector<std::string> args;
  std::vector<std::string> env;
};

std::vector<Mode> modes(const std::string& script) {
  return {
      {"headless", {"--headless", "--script", script}, {}},
      {"window", {}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}},
  };
}

// A script that plays the title for ever: only a signal ends the game.
std::string foreverScript(const testing_support::TempDir& dir) {
  const std::string script = (dir.path() / "long.txt").string();
  FILE* f = std::fopen(script.c_str(), "w");
  if (f == nullptr) return script;
  std::fputs("key Enter\nwait 999999999\n", f);
  std::fclose(f);
  return script;
}

// Starts the game in `dir`, with SIGINT and SIGTERM blocked from the start
// when asked; its stderr goes nowhere.
pid_t startGame(const Mode& mode, const testing_support::TempDir& dir, bool blockSignals,
                const std::vector<std::string>& moreEnv = {}) {
  std::vector<std::string> envText = mode.env;
  envText.insert(envText.end(), moreEnv.begin(), moreEnv.end());
  for (char** e = environ; *e != nullptr; ++e) envText.emplace_back(*e);
  std::vector<char*> env;
  for (std::string& e : envText) env.push_back(e.data());
  env.push_back(nullptr);
  std::vector<std::string> argText = {MOPSTER_BINARY};
  argText.insert(argText.end(), mode.args.begin(), mode.args.end());
  std::vector<char*> argv;
  for (std::string& a : argText) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (blockSignals) {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    posix_spawnattr_setsigmask(&attributes, &blocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addchdir_np(&files, dir.path().c_str());
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &files, &attributes, argv.data(), env.data()) != 0) child = 0;
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  return child;
}

// How the game ended: "exit N", "killed by ..." or "still running" 5 s on
// (then it is killed).
std::string howItEnded(pid_t child) {
  int status = 0;
  pid_t ended = 0;
  for (int waited = 0; waited < 500 && ended == 0; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ended = waitpid(child, &status, WNOHANG);
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return "still running";
  }
  if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
  return "exit " + std::to_string(WEXITSTATUS(status));
}

// Ctrl+C or SIGTERM at any moment from the very start ends the game cleanly
// (exit 0), headless and in a window. The signal is blocked until the game
// starts watching, so that "the very start" can be tested at all: the game
// takes a signal that is already waiting as soon as it looks.
TEST(Signals, EndTheGameCleanlyAtAnyMoment) {
  testing_support::TempDir dir("signals");
  const std::string script = foreverScript(dir);
  for (const Mode& mode : modes(script)) {
    for (const int signal : {SIGINT, SIGTERM}) {
      for (const int delayMs : {0, 1, 5, 20, 60, 150}) {
        const pid_t child = startGame(mode, dir, true);
        ASSERT_NE(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, signal);
        EXPECT_EQ(howItEnded(child), "exit 0")
            << mode.what << ", " << strsignal(signal) << " after " << delayMs << " ms";
      }
    }
  }
}

// A signal while the loader is still starting the game's libraries, before
// main, is the game's too: its handlers come first of all.
TEST(Signals, EndTheGameCleanlyBeforeMain) {
  testing_support::TempDir dir("signals");
  const std::string script = foreverScript(dir);
  for (const Mode& mode : modes(script)) {
    for (const char* signal : {"INT", "TERM"}) {
      const pid_t child =
          startGame(mode, dir, false,
                    {std::string("LD_PRELOAD=") + START_UP_SIGNAL_LIBRARY,
                     std::string("MOPSTER_START_UP_SIGNAL=") + signal,
                     // Under AddressSanitizer: the library may come before its runtime.
                     "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
      ASSERT_NE(child, 0);
      EXPECT_EQ(howItEnded(child), "exit 0") << mode.what << ", SIG" << signal << " before main";
    }
  }
}

}  // namespace
