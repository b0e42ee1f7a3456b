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

// Ctrl+C or SIGTERM at any moment from the very start ends the game cleanly
// (exit 0), headless and in a window. The signal is blocked until the game
// starts watching, so that "the very start" can be tested at all: the game
// takes a signal that is already waiting as soon as it looks.
TEST(Signals, EndTheGameCleanlyAtAnyMoment) {
  testing_support::TempDir dir("signals");
  const std::string script = (dir.path() / "long.txt").string();
  FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("key Enter\nwait 999999999\n", f);
  std::fclose(f);
  struct Mode {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> env;
  };
  const std::vector<Mode> modes = {
      {"headless", {"--headless", "--script", script}, {}},
      {"window", {}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}},
  };
  for (const Mode& mode : modes) {
    for (const int signal : {SIGINT, SIGTERM}) {
      for (const int delayMs : {0, 1, 5, 20, 60, 150}) {
        std::vector<std::string> envText = mode.env;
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
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGINT);
        sigaddset(&blocked, SIGTERM);
        posix_spawnattr_setsigmask(&attributes, &blocked);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addchdir_np(&files, dir.path().c_str());
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, argv[0], &files, &attributes, argv.data(), env.data()), 0);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);

        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, signal);
        int status = 0;
        pid_t ended = 0;
        for (int waited = 0; waited < 500 && ended == 0; ++waited) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
          ended = waitpid(child, &status, WNOHANG);
        }
        if (ended == 0) {
          kill(child, SIGKILL);
          waitpid(child, &status, 0);
          ADD_FAILURE() << mode.what << ": still running 5 s after " << strsignal(signal);
          continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << mode.what << ", " << strsignal(signal) << " after " << delayMs << " ms: "
            << (WIFSIGNALED(status) ? std::string("killed by ") + strsignal(WTERMSIG(status))
                                    : "exit " + std::to_string(WEXITSTATUS(status)));
      }
    }
  }
}

}  // namespace
