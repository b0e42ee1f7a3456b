#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Headless runs and the settings file: the usual file is never read, so
// scripted runs give the same trace on every machine; --config's file is
// read, never written.
namespace {

namespace fs = std::filesystem;

class SettingsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mopster_settings_run_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "conf" / "mopster");
  }
  void TearDown() override { fs::remove_all(dir); }

  void write(const fs::path& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string read(const fs::path& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The trace of a run, or its stderr after "ERR:" when it failed.
  std::string run(const std::string& args, const std::string& env = "") const {
    fs::remove(dir / "HS.DAT");  // every run starts from the same table
    const std::string command = "cd '" + dir.string() + "' && env " + env +
                                " '" MOPSTER_BINARY "' --headless --trace t.jsonl " + args +
                                " >out.txt 2>err.txt </dev/null";
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "ERR:" + read("err.txt");
    return read("t.jsonl");
  }
  static std::string firstTick(const std::string& trace) {
    const auto at = trace.find("{\"scene\":\"play\"");
    return at == std::string::npos ? "" : trace.substr(at, trace.find('\n', at) - at);
  }

  fs::path dir;
};

TEST_F(SettingsRun, OnlyConfigsFileCountsHeadlessAndItIsNeverWritten) {
  const std::string kept = "[game]\ncontrol = keyboard\nsound = off\n";
  write("conf/mopster/mopster.ini", kept);
  write("play.txt", "key Space\nwait 300\nkey P\nkey 1\nticks 2\nquit\n");
  write("toggle.txt", "key Space\nwait 300\nkey s\nkey c\nkey P\nkey 1\nticks 2\nquit\n");

  const std::string plain = run("--script play.txt");
  const std::string withUsualFile =
      run("--script play.txt", "XDG_CONFIG_HOME='" + (dir / "conf").string() + "'");
  ASSERT_NE(firstTick(plain), "") << plain.substr(0, 300);
  EXPECT_EQ(withUsualFile, plain) << "the usual settings file changed a headless run";
  EXPECT_NE(firstTick(plain).find("\"soundOn\":true"), std::string::npos) << firstTick(plain);
  EXPECT_NE(firstTick(plain).find("\"joystickMode\":true"), std::string::npos);

  const std::string given = run("--script play.txt --config conf/mopster/mopster.ini");
  EXPECT_NE(firstTick(given).find("\"soundOn\":false"), std::string::npos) << firstTick(given);
  EXPECT_NE(firstTick(given).find("\"joystickMode\":false"), std::string::npos);

  const std::string toggled = run("--script toggle.txt --config conf/mopster/mopster.ini");
  EXPECT_NE(firstTick(toggled).find("\"soundOn\":true"), std::string::npos) << firstTick(toggled);
  EXPECT_EQ(read("conf/mopster/mopster.ini"), kept) << "a headless run rewrote --config's file";

  write("auto.ini", "[game]\ncontrol = auto\nsound = loud\n[window]\nscaling = huge\n");
  const std::string autoRun = run("--script play.txt --config auto.ini");
  EXPECT_NE(firstTick(autoRun).find("\"joystickMode\":false"), std::string::npos)
      << "auto is keyboard control where no pad is plugged in";
  // Each bad line once, in a line of its own.
  const std::string said = read("err.txt");
  const auto second = said.find("mopster: auto.ini line 5: ");
  EXPECT_EQ(said.find("mopster: auto.ini line 3: "), 0u) << said;
  ASSERT_NE(second, std::string::npos) << said;
  EXPECT_EQ(said.rfind('\n', second - 1), second - 1) << said;
  EXPECT_EQ(said.find('\n', second), said.size() - 1) << "two lines: " << said;

  // A script's own control line (as a recording writes it) wins over the file.
  write("control.txt", "control joystick\nkey Space\nwait 300\nkey P\nkey 1\nticks 2\nquit\n");
  const std::string scripted = run("--script control.txt --config conf/mopster/mopster.ini");
  EXPECT_NE(firstTick(scripted).find("\"joystickMode\":true"), std::string::npos)
      << firstTick(scripted);
  EXPECT_NE(firstTick(scripted).find("\"soundOn\":false"), std::string::npos)
      << "the file's sound still counts";
  // And its own sound line, so that a recording replays with the sound it was made with.
  write("sound.txt", "sound on\nkey Space\nwait 300\nkey P\nkey 1\nticks 2\nquit\n");
  const std::string sounded = run("--script sound.txt --config conf/mopster/mopster.ini");
  EXPECT_NE(firstTick(sounded).find("\"soundOn\":true"), std::string::npos) << firstTick(sounded);
  EXPECT_NE(firstTick(sounded).find("\"joystickMode\":false"), std::string::npos)
      << "the file's control still counts";

  // With --config the harness still stops a script that can never give the key awaited.
  write("stall.txt", "key Enter\nkey P\nticks 3\nkey 1\n");
  const std::string stalled = run("--script stall.txt --config auto.ini");
  EXPECT_EQ(stalled.rfind("ERR:", 0), 0u) << stalled.substr(0, 200);
  EXPECT_NE(stalled.find("script line 3:"), std::string::npos) << stalled;
}

// The look and the sound of the window change nothing a headless run gives:
// its trace, its sound log and its shots keep the game's colours and levels.
TEST_F(SettingsRun, PaletteVolumeAndScreenshotLeaveHeadlessOutputsAsTheyWere) {
  // With joystick control, as a headless run without --config plays.
  write(
      "look.ini",
      "[game]\ncontrol = joystick\nvolume = 30\n[window]\npalette = amber\nscreenshot = aspect\n");
  write("shots.txt",
        "wait 100\nshot a.png\nkey Space\nwait 300\nkey P\nkey 1\nticks 40\nshot b.png\nquit\n");
  const std::string plain = run("--script shots.txt --sound-log s.jsonl");
  ASSERT_NE(firstTick(plain), "") << plain.substr(0, 300);
  const std::string plainShots = read("a.png") + read("b.png");
  const std::string plainSound = read("s.jsonl");
  ASSERT_FALSE(plainShots.empty());
  const std::string looked = run("--script shots.txt --sound-log s.jsonl --config look.ini");
  EXPECT_TRUE(looked == plain) << "the trace changed: " << firstTick(looked);
  EXPECT_TRUE(read("a.png") + read("b.png") == plainShots) << "the shots changed";
  EXPECT_TRUE(read("s.jsonl") == plainSound) << "the sound log changed";
  EXPECT_EQ(read("err.txt"), "") << "the file's lines were not all read";
}

}  // namespace
