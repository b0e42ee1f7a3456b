#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/long_path.h"
#include "tests/support/temp_dir.h"

// The real program started as a player or a test harness starts it: its exit
// code, what it says on stderr and the files it writes.
namespace {

namespace fs = std::filesystem;

class Program : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  struct Result {
    int code = -1;
    std::string err;
  };
  // Runs mopster (or its copy `binary`) in the test's directory (HS.DAT is
  // written there).
  Result run(const std::string& args, const std::string& env = "",
             const std::string& binary = MOPSTER_BINARY) const {
    const std::string command = "cd '" + dir.string() + "' && " + env + " '" + binary + "' " +
                                args + " >out.txt 2>err.txt </dev/null";
    const int status = std::system(command.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = read("err.txt");
    return r;
  }

  testing_support::TempDir temp{"command-line"};
  const fs::path dir = temp.path();
};

TEST_F(Program, ExitCodesAndMessages) {
  write("bad.txt", "key Enter\nkey Lefty\n");
  write("enter.txt", "key Enter\n");
  write("quit.txt", "key Enter\nwait 100\nquit\n");
  write("stall.txt", "key Enter\nkey P\nticks 3\nkey 1\n");
  // The title's walk goes on until a key, and play ticks never come before one.
  write("title-stall.txt", "key Enter\nticks 1\n");
  write("title-frames.txt", "key Enter\nframes 3\nkey Esc\n");
  write("long-line.txt", "key Enter\nkey " + std::string(100000, 'x') + "\x01\x1b[31m\n");
  fs::create_directory(dir / "folder");
  struct Case {
    std::string args;
    std::string env;
    int code;
    std::string says;  // part of stderr; empty: stderr must be empty
  };
  const std::vector<Case> cases = {
      {"--bogus", "", 2, "unknown option '--bogus'"},
      {"--bogus", "", 2, "usage: mopster"},
      {"--speed 5 --headless", "", 2, "--speed"},
      {"--scale", "", 2, "--scale needs a value"},
      {"--headless", "", 2, "the game waits for a key and there is no script to give one"},
      {"--headless --script missing.txt", "", 2, "missing.txt"},
      {"--headless --script bad.txt", "", 2, "'bad.txt': script line 2: unknown key name 'Lefty'"},
      {"--headless --script stall.txt", "", 2, "script line 3:"},
      {"--headless --script enter.txt", "", 0, ""},
      {"--headless --script title-stall.txt --trace t.jsonl", "", 2, "script line 2:"},
      {"--headless --script title-frames.txt", "", 0, ""},
      {"--headless --script folder", "", 2, "cannot read the script 'folder': it is a folder"},
      {"--headless --script /dev/zero", "", 2, "larger than 16 MB"},
      {"--headless --script long-line.txt", "", 2, "unknown key name 'xxxxx"},
      {"--headless --script quit.txt --trace s.jsonl --sound-log ./s.jsonl", "", 2,
       "--trace and --sound-log name the same file"},
      {"--headless --script quit.txt --trace /dev/full", "", 0,
       "the trace could not be written to /dev/full"},
      {"--headless --script quit.txt --sound-log /dev/full", "", 0,
       "the sound log could not be written to /dev/full"},
      {"--" + std::string(5000, 'y'), "", 2, "unknown option '--yyy"},
      {"--headless --script quit.txt --speed 1000", "", 0, ""},
      {"--headless --script quit.txt --trace no/dir/t.jsonl", "", 0, "going on without it"},
      {"--script enter.txt", "SDL_VIDEODRIVER=no_such_driver", 1, "--headless"},
  };
  for (const Case& c : cases) {
    const Result r = run(c.args, c.env);
    EXPECT_EQ(r.code, c.code) << c.env << " mopster " << c.args << "\n" << r.err;
    const std::string shortArgs = c.args.substr(0, 80);
    if (c.says.empty()) {
      EXPECT_EQ(r.err, "") << "mopster " << shortArgs;
    } else {
      EXPECT_NE(r.err.find(c.says), std::string::npos) << "mopster " << shortArgs << "\n"
                                                       << r.err.substr(0, 400);
    }
    // A message quotes a short prefix of what it complains about, and never a
    // control byte but the line ends.
    const std::string firstLine = r.err.substr(0, r.err.find('\n'));
    EXPECT_LT(firstLine.size(), 200U) << "mopster " << shortArgs;
    for (char ch : firstLine) {
      EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << "mopster " << shortArgs;
    }
  }
}

// A run without a window never loads SDL or X11: the window and they are a
// module of their own that only opening a window loads.
TEST_F(Program, OnlyAWindowLoadsTheWindowsLibraries) {
#ifndef MOPSTER_WINDOW_MODULE
  GTEST_SKIP() << "this build links the window into the program";
#endif
  write("quit.txt", "key Enter\nwait 100\nquit\n");
  struct Case {
    std::string args;
    std::string env;
    bool window;
  };
  const std::vector<Case> cases = {
      {"--version", "", false},
      {"--help", "", false},
      {"--headless --script quit.txt", "", false},
      {"--headless --script quit.txt --trace t.jsonl --config none.ini", "", false},
      // SDL keeps some memory to the end, as under a real display.
      {"--script quit.txt",
       "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0", true},
  };
  for (const Case& c : cases) {
    // The dynamic loader names every library it loads.
    const Result r = run(c.args, c.env + " LD_DEBUG=files");
    EXPECT_EQ(r.code, 0) << "mopster " << c.args << "\n" << r.err.substr(0, 2000);
    for (const std::string library : {"file=libSDL2", "file=libX11", "mopster-window.so"}) {
      EXPECT_EQ(r.err.find(library) != std::string::npos, c.window)
          << "mopster " << c.args << ": " << library;
    }
  }
}

// Without its module a window run says so in one line and ends as it does
// when no window can be opened; a headless run does not need it.
TEST_F(Program, AMissingWindowModuleIsSaidOnce) {
#ifndef MOPSTER_WINDOW_MODULE
  GTEST_SKIP() << "this build links the window into the program";
#endif
  write("quit.txt", "key Enter\nwait 100\nquit\n");
  fs::create_directory(dir / "alone");
  const std::string binary = (dir / "alone" / "mopster").string();
  fs::copy_file(MOPSTER_BINARY, binary);
  struct Case {
    const char* module;  // what lies beside the program as its module; null: nothing
    std::string says;
  };
  const std::vector<Case> cases = {
      {nullptr, "(its module is not installed at /"},
      {"not a module", "/alone/mopster-window.so does not load: "},
  };
  for (const Case& c : cases) {
    fs::remove(dir / "alone" / "mopster-window.so");
    if (c.module != nullptr) write("alone/mopster-window.so", c.module);
    const Result r = run("--script quit.txt", "SDL_VIDEODRIVER=dummy", binary);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.err.rfind("mopster: no window could be opened (", 0), 0U) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("; use --headless to play without one\n"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(run("--headless --script quit.txt", "", binary).code, 0);
  }
}

TEST_F(Program, HelpGoesToStandardOutput) {
  const Result r = run("--help");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(read("out.txt").rfind("usage: mopster", 0), 0u) << read("out.txt");
  EXPECT_EQ(r.err, "");
}

TEST_F(Program, TraceSoundLogShotAndDumpAreWritten) {
  write("s.txt", "key Enter\nframes 2\nshot title.png\ndump title.txt\nwait 50\nkey Esc\n");
  const Result r = run("--headless --script s.txt --trace t.jsonl --sound-log sound.jsonl");
  ASSERT_EQ(r.code, 0) << r.err;

  const std::string trace = read("t.jsonl");
  EXPECT_EQ(trace.rfind("{\"event\":\"startup\"", 0), 0u) << trace.substr(0, 200);
  EXPECT_NE(trace.find("{\"scene\":\"title\",\"frame\":2,"), std::string::npos);
  EXPECT_NE(trace.find("{\"event\":\"poll\",\"key\":\"\\u001b\""), std::string::npos)
      << "the last key reaches the game";
  EXPECT_EQ(trace.back(), '\n');

  // The title tune: its first note is C of octave 3.
  const std::string sound = read("sound.jsonl");
  EXPECT_NE(sound.find("\"tone\":523,"), std::string::npos) << sound.substr(0, 200);

  const std::string dump = read("title.txt");
  EXPECT_EQ(dump.size(), 200u * 321u) << "a graphics screen after the title began";
  EXPECT_TRUE(fs::exists(dir / "title.png"));
  EXPECT_GT(fs::file_size(dir / "title.png"), 100u);
}

// What lstat sees at a name: its kind, inode and, for a plain file, its bytes.
std::string seen(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return "nothing";
  std::string what = std::to_string(st.st_mode & S_IFMT) + ":" + std::to_string(st.st_ino);
  if (S_ISREG(st.st_mode)) {
    std::ifstream in(file, std::ios::binary);
    what += ":" + std::string(std::istreambuf_iterator<char>(in), {});
  }
  return what;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A shot or dump over something that is not a plain file (a FIFO, a link, a
// folder, a device as /dev/full is) or into a folder that takes no files:
// said once, and the thing there stays exactly as it was.
TEST_F(Program, ShotsAndDumpsNeverHarmWhatIsNotAPlainFile) {
  testing_support::TempDir outside{"command-line-outside"};
  const fs::path victim = outside.path() / "victim";
  std::ofstream(victim) << "precious";
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_symlink(victim, dir / "link");
  fs::create_symlink(outside.path() / "none", dir / "dangling");
  fs::create_directory(dir / "folder");
  std::vector<std::string> targets = {"fifo", "link", "dangling", "folder", "/proc/mopster.png"};
  // Only root may make a device; one of the test's own, never the machine's.
  if (::mknod((dir / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
    targets.push_back("full");
  }
  std::string script = "key Enter\nframes 2\n";
  for (const std::string& t : targets) script += "shot " + t + "\ndump " + t + "\n";
  write("shots.txt", script + "key Esc\n");
  std::map<std::string, std::string> before;
  for (const std::string& t : targets) before[t] = seen(dir / t);

  // A FIFO nobody reads would hold a writer that opened it for ever.
  const Result r = run("--headless --script shots.txt", "timeout -k 5 60");
  EXPECT_EQ(r.code, 0) << r.err;
  for (const std::string& t : targets) {
    EXPECT_EQ(seen(dir / t), before[t]) << t;
  }
  EXPECT_EQ(seen(victim).substr(seen(victim).rfind(':')), ":precious");
  EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator()), 1);
  for (std::size_t line = 3; line < 3 + 2 * targets.size(); ++line) {
    EXPECT_EQ(count(r.err, "script line " + std::to_string(line) + ":"), 1U)
        << "line " << line << "\n"
        << r.err;
  }
  EXPECT_EQ(count(r.err, "\n"), 2 * targets.size()) << r.err;
  for (const auto& e : fs::directory_iterator(dir)) {
    EXPECT_EQ(e.path().filename().string().find(".new-"), std::string::npos) << e.path();
  }
}

// No output may be the high-score file, the settings file or an input: the
// same file by its inode where it exists, by its path (links and dots
// followed) where it does not yet. Each is refused before anything is
// written, as the other clashes are.
TEST_F(Program, NoOutputIsTheScoresTheSettingsOrAnInput) {
  write("quit.txt", "key Enter\nwait 100\nquit\n");
  ASSERT_EQ(run("--headless --script quit.txt").code, 0);
  const std::string table = read("HS.DAT");
  ASSERT_FALSE(table.empty());
  write("shot.txt", "key Enter\nframes 2\nshot ./HS.DAT\nquit\n");
  write("dump.txt", "key Enter\nframes 2\ndump dump.txt\nquit\n");
  write("twice.txt", "key Enter\nframes 2\nshot a.png\nshot a.png\ndump a.png\nquit\n");
  write("c.ini", "[game]\nsound = off\n");
  fs::create_directories(dir / "conf" / "mopster");
  write("conf/mopster/mopster.ini", "[game]\ncontrol = keyboard\n");
  fs::create_directory(dir / "empty");
  fs::create_symlink("HS.DAT", dir / "hs-link");
  fs::create_hard_link(dir / "HS.DAT", dir / "hs-hard");
  fs::create_symlink("empty/HS.DAT", dir / "to-be");
  const std::string conf = "XDG_CONFIG_HOME='" + (dir / "conf").string() + "'";
  const std::string window = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
  struct Case {
    std::string args;
    std::string env;
    std::string says;  // empty: the run goes ahead
  };
  const std::vector<Case> cases = {
      {"--record HS.DAT", "", "--record and the high-score file HS.DAT"},
      {"--trace ./HS.DAT", "", "--trace and the high-score file HS.DAT"},
      {"--sound-log empty/../HS.DAT", "", "--sound-log and the high-score file HS.DAT"},
      {"--trace hs-link", "", "--trace and the high-score file HS.DAT"},
      {"--trace hs-hard", "", "--trace and the high-score file HS.DAT"},
      {"--score-dir empty --record empty/HS.DAT", "", "--record and the high-score file HS.DAT"},
      {"--score-dir empty --trace to-be", "", "--trace and the high-score file HS.DAT"},
      {"--record quit.txt", "", "--record and --script"},
      {"--trace quit.txt", "", "--trace and --script"},
      {"--config c.ini --sound-log c.ini", "", "--sound-log and --config"},
      {"--trace conf/mopster/mopster.ini", conf, "--trace and the settings file"},
      {"--config HS.DAT", window, "--config and the high-score file HS.DAT"},
      {"--config quit.txt", window, "--config and --script"},
      {"--trace t.jsonl --record t.jsonl", "", "--record and --trace"},
      {"--trace /dev/null --sound-log /dev/null", "", ""},
      {"--config c.ini --trace t.jsonl", conf, ""},
  };
  for (const Case& c : cases) {
    // The window keeps its settings file; a headless run only reads it.
    const std::string args =
        (c.env == window ? "" : "--headless ") + std::string("--script quit.txt ") + c.args;
    const Result r = run(args, c.env);
    if (c.says.empty()) {
      EXPECT_EQ(r.code, 0) << "mopster " << args << "\n" << r.err;
    } else {
      EXPECT_EQ(r.code, 2) << "mopster " << args << "\n" << r.err;
      EXPECT_EQ(r.err, "mopster: " + c.says + " name the same file\n") << "mopster " << args;
    }
    EXPECT_EQ(read("HS.DAT"), table) << "mopster " << args;
    EXPECT_FALSE(fs::exists(dir / "empty" / "HS.DAT")) << "mopster " << args;
    EXPECT_EQ(read("quit.txt"), "key Enter\nwait 100\nquit\n") << "mopster " << args;
    EXPECT_EQ(read("c.ini"), "[game]\nsound = off\n") << "mopster " << args;
    EXPECT_EQ(read("conf/mopster/mopster.ini"), "[game]\ncontrol = keyboard\n");
  }
  // A script's own shots and dumps: refused over the scores or the script,
  // but any number of them may name one picture.
  for (const auto& [script, says] :
       {std::pair{"shot.txt", "the shot on script line 3 and the high-score file HS.DAT"},
        std::pair{"dump.txt", "the dump on script line 3 and --script"},
        std::pair{"twice.txt", ""}}) {
    const Result r = run(std::string("--headless --script ") + script);
    EXPECT_EQ(r.err, *says ? std::string("mopster: ") + says + " name the same file\n" : "");
    EXPECT_EQ(r.code, *says ? 2 : 0) << script;
    EXPECT_EQ(read("HS.DAT"), table) << script;
  }
  EXPECT_EQ(read("dump.txt"), "key Enter\nframes 2\ndump dump.txt\nquit\n");
}

// A process that has been and gone: its pid names no live process.
pid_t goneProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// What saves killed in the middle left beside HS.DAT and the settings file
// goes at the next start; a live game's file, and anything not named and
// made as the game makes them, stays.
TEST_F(Program, StartUpRemovesOnlyWhatKilledSavesLeft) {
  write("quit.txt", "key Enter\nwait 100\nquit\n");
  fs::create_directory(dir / "conf");
  const std::string gone = std::to_string(goneProcess());
  const std::string live = std::to_string(::getpid());
  const std::vector<std::string> left = {"HS.DAT.new-" + gone + "-123-0",
                                         "conf/mopster.ini.new-" + gone + "-456-1"};
  const std::vector<std::string> kept = {
      "HS.DAT.new-" + live + "-123-0",  // a game saving now
      "conf/mopster.ini.new-" + live + "-1-0",
      "conf/mopster.ini.Ab3dE9",            // perhaps the player's own
      "HS.DAT.new-" + gone + "-123-0.txt",  // named otherwise
      "HS.DAT.new-" + gone + "-dir-0",      // named otherwise
  };
  for (const auto& name : left) write(name, "cut short");
  for (const auto& name : kept) write(name, "keep");
  fs::create_directory(dir / ("HS.DAT.new-" + gone + "-9-9"));
  const timespec hourAgo{std::time(nullptr) - 3600, 0};
  const timespec times[2] = {hourAgo, hourAgo};
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    ASSERT_EQ(::utimensat(AT_FDCWD, e.path().c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  }
  const Result r = run("--script quit.txt --config conf/mopster.ini",
                       "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(r.code, 0) << r.err;
  for (const auto& name : left) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const auto& name : kept) EXPECT_EQ(read(name), "keep") << name;
  EXPECT_TRUE(fs::is_directory(dir / ("HS.DAT.new-" + gone + "-9-9")));
}

TEST_F(Program, ScoreFoldersAreCheckedBeforeAnythingIsMade) {
  write("quit.txt", "key Enter\nwait 100\nquit\n");
  const fs::path longPath = testing_support::makeLongPath(dir);
  fs::create_directory(dir / "open");
  fs::permissions(dir / "open", fs::perms(0777));
  struct Case {
    std::string args;
    std::string env;
    int code;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"--score-dir " + longPath.string(), "", 2, "is too long"},
      {"--user-scores", "XDG_DATA_HOME='" + (dir / "open" / "data").string() + "'", 1,
       "can be written by other users"},
  };
  for (const Case& c : cases) {
    const Result r = run("--headless --script quit.txt " + c.args, c.env);
    EXPECT_EQ(r.code, c.code) << c.env << " " << c.args.substr(0, 80) << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err.substr(0, 300);
    EXPECT_LT(r.err.size(), 200U) << r.err.substr(0, 300);
  }
  EXPECT_TRUE(fs::is_empty(dir / "open")) << "a folder was made before the refusal";
}

}  // namespace
