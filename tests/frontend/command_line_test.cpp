#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
      {"--headless --script bad.txt", "", 2, "bad.txt: script line 2: unknown key name 'Lefty'"},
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

}  // namespace
