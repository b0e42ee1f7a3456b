#include "app/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

// The one way the game writes its files: whatever is in the target's place,
// it is either replaced whole by a plain file or left exactly as it was.
namespace app {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// What lstat sees at a name: kind, inode and, for a plain file, the bytes.
struct Seen {
  fs::file_type type = fs::file_type::none;
  ino_t inode = 0;
  std::string bytes;
  bool operator==(const Seen&) const = default;
};

Seen look(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return {};
  return {fs::symlink_status(file).type(), st.st_ino,
          S_ISREG(st.st_mode) ? readBytes(file) : std::string()};
}

class AtomicFile : public ::testing::Test {
 protected:
  testing_support::TempDir temp{"atomic"};
  testing_support::TempDir outside{"atomic-outside"};
  const fs::path dir = temp.path();
  const fs::path victim = outside.path() / "victim";

  void SetUp() override { std::ofstream(victim, std::ios::binary) << "precious"; }
};

struct Planted {
  const char* name;
  std::function<bool(const fs::path&, const fs::path& victim)> plant;  // false: cannot here
  const char* says;
};

const std::vector<Planted> kPlanted = {
    {"a FIFO", [](const fs::path& f, const fs::path&) { return ::mkfifo(f.c_str(), 0644) == 0; },
     "not a plain file"},
    {"a link to a file elsewhere",
     [](const fs::path& f, const fs::path& v) {
       fs::create_symlink(v, f);
       return true;
     },
     "is a link"},
    {"a link to nowhere",
     [](const fs::path& f, const fs::path& v) {
       fs::create_symlink(v.parent_path() / "none", f);
       return true;
     },
     "is a link"},
    {"a folder",
     [](const fs::path& f, const fs::path&) {
       fs::create_directory(f);
       return true;
     },
     "is a folder"},
    // A device of the test's own, as /dev/full is; only root may make one.
    {"a character device",
     [](const fs::path& f, const fs::path&) {
       return ::mknod(f.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
     },
     "not a plain file"},
};

TEST_F(AtomicFile, WhatIsNotAPlainFileIsNeverReplacedNorRemoved) {
  for (const Planted& p : kPlanted) {
    const fs::path target = dir / (std::string("target-") + std::to_string(&p - kPlanted.data()));
    if (!p.plant(target, victim)) {
      std::cout << "skipped " << p.name << ": it cannot be made here\n";
      continue;
    }
    const Seen before = look(target);
    const std::set<std::string> names = namesIn(dir);
    for (bool asNew : {false, true}) {
      std::string problem;
      const bool written = asNew ? writeNewFile(target, "new", problem) == NewFile::Written
                                 : replaceFile(target, "new", problem);
      EXPECT_FALSE(written) << p.name;
      EXPECT_EQ(look(target), before) << p.name << ": the target changed";
      EXPECT_EQ(namesIn(dir), names) << p.name << ": a file was left or removed";
      if (!asNew) {
        EXPECT_NE(problem.find(target.string()), std::string::npos) << p.name << ": " << problem;
        EXPECT_NE(problem.find(p.says), std::string::npos) << p.name << ": " << problem;
      }
    }
    EXPECT_EQ(readBytes(victim), "precious") << p.name;
    EXPECT_EQ(namesIn(outside.path()), std::set<std::string>{"victim"}) << p.name;
  }
}

TEST_F(AtomicFile, APlainFileIsReplacedWholeAndANewOneNeverOverAnything) {
  const fs::path file = dir / "table";
  std::string problem;
  ASSERT_TRUE(replaceFile(file, "first", problem)) << problem;
  ASSERT_TRUE(replaceFile(file, "second", problem)) << problem;
  EXPECT_EQ(readBytes(file), "second");
  EXPECT_EQ(writeNewFile(file, "third", problem), NewFile::NameTaken);
  EXPECT_EQ(readBytes(file), "second");
  EXPECT_EQ(writeNewFile(dir / "shot", "png", problem), NewFile::Written) << problem;
  EXPECT_EQ(readBytes(dir / "shot"), "png");
  EXPECT_EQ(namesIn(dir), (std::set<std::string>{"shot", "table"}));
  // Made as any new file is: what the player's umask allows of rw for all.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

// Root writes into any folder, so this runs as a player without privileges.
TEST_F(AtomicFile, AReadOnlyFolderKeepsItsFileAndGetsNoNewOne) {
  const fs::path file = dir / "table";
  std::ofstream(file, std::ios::binary) << "old";
  fs::permissions(file, fs::perms(0666));
  fs::permissions(dir, fs::perms(0555));
  const int result = testing_support::runUnprivileged([&] {
    std::string problem;
    if (replaceFile(file, "new", problem)) return 1;
    if (problem.find(file.string()) == std::string::npos) return 2;
    if (writeNewFile(dir / "shot", "png", problem) != NewFile::Failed) return 3;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(readBytes(file), "old");
  EXPECT_EQ(namesIn(dir), std::set<std::string>{"table"});
}

// A child that replaces `file` with 4 MB again and again, killed while a
// fresh file of its own is there: what a kill during a save leaves.
fs::path leftoverOfAKilledWriter(const fs::path& file) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    const pid_t child = fork();
    if (child == 0) {
      const std::string bytes(4 << 20, 'x');
      std::string problem;
      for (;;) replaceFile(file, bytes, problem);
    }
    const std::string prefix = file.filename().string() + ".new-" + std::to_string(child) + "-";
    auto leftover = [&]() -> std::optional<fs::path> {
      for (const auto& e : fs::directory_iterator(file.parent_path())) {
        if (e.path().filename().string().starts_with(prefix)) return e.path();
      }
      return std::nullopt;
    };
    for (int i = 0; i < 2000 && !leftover(); ++i) std::this_thread::yield();
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (auto left = leftover()) return *left;
  }
  return {};
}

// A child that stays alive until the test ends it.
struct LiveProcess {
  pid_t pid = fork();
  LiveProcess() {
    if (pid == 0) {
      pause();
      _exit(0);
    }
  }
  ~LiveProcess() {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

TEST_F(AtomicFile, OnlyStaleFilesOfKilledWritersAreRemoved) {
  const fs::path file = dir / "HS.DAT";
  std::ofstream(file, std::ios::binary) << "table";
  const fs::path killed = leftoverOfAKilledWriter(file);
  ASSERT_FALSE(killed.empty()) << "no kill left a file";
  const std::string gonePid = killed.filename().string().substr(std::string("HS.DAT.new-").size());
  const std::string dead = "HS.DAT.new-" + gonePid.substr(0, gonePid.find('-'));
  const LiveProcess live;
  const std::string alive = "HS.DAT.new-" + std::to_string(live.pid);

  auto plain = [&](const std::string& name) { std::ofstream(dir / name) << "x"; };
  plain(alive + "-5-0");                             // a save under way in another game
  plain(dead + "-5-1.bak");                          // named otherwise
  plain(dead + "-5");                                // named otherwise
  plain("HS.DAT.new-" + dead.substr(11) + "x-5-2");  // named otherwise
  plain("mopster.ini.Ab3dE9");                       // could be the player's own
  fs::create_directory(dir / (dead + "-5-3"));
  fs::create_symlink(victim, dir / (dead + "-5-4"));
  plain(dead + "-5-5");
  const bool chowned = ::chown((dir / (dead + "-5-5")).c_str(), 65534, 65534) == 0;
  plain(dead + "-5-6");  // written a moment ago: perhaps a writer of another machine

  // As a later start finds them: long untouched, but for the last one.
  const timespec hourAgo{std::time(nullptr) - 3600, 0};
  const timespec times[2] = {hourAgo, hourAgo};
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename() == dead + "-5-6") continue;
    ASSERT_EQ(::utimensat(AT_FDCWD, e.path().c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << e.path();
  }
  std::set<std::string> expected = namesIn(dir);
  expected.erase(killed.filename());
  if (!chowned) expected.erase(dead + "-5-5");

  EXPECT_EQ(removeStaleTemporaries(file), chowned ? 1 : 2);
  EXPECT_EQ(namesIn(dir), expected);
  EXPECT_EQ(readBytes(file), "table");
  EXPECT_EQ(readBytes(victim), "precious");
}

}  // namespace
}  // namespace app
