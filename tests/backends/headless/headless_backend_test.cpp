/*
 * Tests the headless backend, which plays a text script to the game in place of a keyboard, a
 * joystick and a window. Scripted parses a script into a HeadlessBackend and puts a Platform on
 * top of it. The tests then take the game's part: they let time pass with endTick, endFrame and
 * the waits, and read input with pollKey, waitKey, readAxis and buttonTest. Script lines take
 * effect in order, and lines such as wait, at, ticks, frames and reads hold back what follows
 * them. The ScriptFiles tests read back the pictures and texts that shot and dump write.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "platform/colours.h"
#include "platform/input.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace backends::headless {
namespace {

namespace fs = std::filesystem;

// A platform driven by a script, as `mopster --headless --script` runs.
struct Scripted {
  explicit Scripted(const std::string& text) : backend(parseScript(text)), platform(backend) {}
  // Must be declared before platform, which is constructed from it; this also makes it the last of
  // the two to be destroyed.
  HeadlessBackend backend;
  platform::Platform platform;
};

// A fresh directory for the files a script writes.
class ScriptFiles : public ::testing::Test {
 protected:
  testing_support::TempDir temp;
  const fs::path dir = temp.path();

  std::string path(const std::string& name) const { return (dir / name).string(); }

  // A file that cannot be opened gives an empty string, so a dump that was not written fails the
  // checks on its contents.
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST(HeadlessScript, AKeyAfterAWaitComesAtThatGameTime) {
  Scripted run("wait 100\nkey X\n");
  for (int tick = 1; tick <= 3; ++tick) {
    run.platform.endTick();
    EXPECT_EQ(run.platform.pollKey(), "") << "tick " << tick << " at " << run.platform.nowMs();
  }
  // The fourth tick brings the clock to 100 ms, so the key is due now and not one tick earlier.
  run.platform.endTick();
  EXPECT_DOUBLE_EQ(run.platform.nowMs(), 100.0);
  EXPECT_EQ(run.platform.pollKey(), "X") << "at " << run.platform.nowMs();
}

TEST(HeadlessScript, WaitsCountFromWhereTheScriptGotToThem) {
  // The second wait starts when the first one is over and seen, at 60 ms.
  Scripted run("wait 50\nkey A\nwait 40\nkey B\n");
  run.platform.waitCounts(60);
  EXPECT_EQ(run.platform.pollKey(), "A");
  // 60 + 39 = 99 ms is one short of 60 + 40. If the second wait counted from 50 ms, when the first
  // one ran out, B would have been due at 90.
  run.platform.waitCounts(39);
  EXPECT_EQ(run.platform.pollKey(), "") << "at " << run.platform.nowMs();
  run.platform.waitCounts(1);
  EXPECT_EQ(run.platform.pollKey(), "B") << "at " << run.platform.nowMs();
}

TEST(HeadlessScript, TicksAndFramesHoldTheCommandsAfterThem) {
  struct Case {
    std::string script;
    bool frames;
    int count;
  };
  const std::vector<Case> cases = {
      {"ticks 3\nkey A\n", false, 3},
      {"ticks 1\nkey A\n", false, 1},
      {"frames 4\nkey A\n", true, 4},
  };
  for (const Case& c : cases) {
    Scripted run(c.script);
    // First as many of the other kind as the script asks for, which must not release the key.
    for (int n = 1; n <= c.count; ++n) {
      // Ticks do not count as frames, nor frames as ticks.
      if (c.frames) {
        run.platform.endTick();
      } else {
        run.platform.endFrame("title", n);
      }
      EXPECT_EQ(run.platform.pollKey(), "") << c.script << " after the other kind " << n;
    }
    // The key is looked for before each step, so it may not come early, and once more after the
    // last one, when it has to be there.
    for (int n = 1; n <= c.count; ++n) {
      EXPECT_EQ(run.platform.pollKey(), "") << c.script << " before " << n;
      if (c.frames) {
        run.platform.endFrame("title", n);
      } else {
        run.platform.endTick();
      }
    }
    EXPECT_EQ(run.platform.pollKey(), "A") << c.script;
  }
}

TEST(HeadlessScript, TheGamesKeyWaitJumpsToTheEndOfAScriptWait) {
  Scripted run("wait 500\nkey Q\nwait 20\nkey Enter\n");
  // No tick is needed in between: waiting for a key moves the clock itself to the moment when the
  // script's wait is over.
  EXPECT_EQ(run.platform.waitKey(), "Q");
  EXPECT_DOUBLE_EQ(run.platform.nowMs(), 500.0);
  EXPECT_EQ(run.platform.waitKey(), "\r");
  EXPECT_DOUBLE_EQ(run.platform.nowMs(), 520.0);
}

TEST(HeadlessScript, AtHoldsUntilTheGameTimeItNames) {
  Scripted run("at 50\nkey A\nat 50.5\nkey B\nat 62.25\nkey C\n");
  run.platform.waitCounts(49);
  EXPECT_EQ(run.platform.pollKey(), "") << "at " << run.platform.nowMs();
  run.platform.waitCounts(1);
  EXPECT_EQ(run.platform.pollKey(), "A");
  run.platform.waitUntilMs(50.4);
  EXPECT_EQ(run.platform.pollKey(), "") << "at " << run.platform.nowMs();
  run.platform.waitUntilMs(50.5);
  EXPECT_EQ(run.platform.pollKey(), "B");
  // A key wait jumps to the exact game time.
  EXPECT_EQ(run.platform.waitKey(), "C");
  // 62.25 has an exact binary form, so plain equality is fair here.
  EXPECT_EQ(run.platform.nowMs(), 62.25);
}

TEST(HeadlessScript, ReadsHoldsForTheGamesReadsOfItsInput) {
  // The stick moves at the second read after the key, and the next key
  // comes at the fourth read even though no time passes.
  Scripted run("key A\nreads 2\nstick 200 30\nreads 2\nkey B\n");
  EXPECT_EQ(run.platform.pollKey(), "A");
  EXPECT_EQ(run.platform.readAxis(0), 0);
  EXPECT_EQ(run.platform.readAxis(0), 200);
  run.platform.endTick();  // time passing is no read
  // The stick moved at the second axis read, which starts the next "reads 2". This button test is
  // the first of those two reads and the poll below the second, so B comes with that poll.
  EXPECT_EQ(run.platform.buttonTest(), 0);
  EXPECT_EQ(run.platform.pollKey(), "B");
}

TEST(HeadlessScript, AKeyWaitReadsAgainUntilReadsIsOver) {
  Scripted run("key A\nreads 5\nkey B\n");
  EXPECT_EQ(run.platform.waitKey(), "A");
  EXPECT_EQ(run.platform.waitKey(), "B");
  EXPECT_EQ(run.platform.nowMs(), 0.0) << "reads let no time pass";
}

TEST(HeadlessScript, StartSettingsAreNoMomentOfTheScript) {
  // `reads 1` counts from the start, not from where the settings were read.
  Scripted run("control keyboard\nsound off\nreads 1\nkey A\n");
  // An empty optional would mean that the script says nothing about the setting, so false has to
  // be told apart from absent.
  EXPECT_EQ(run.backend.playSettings().joystickControl, std::optional<bool>(false));
  EXPECT_EQ(run.backend.playSettings().soundOn, std::optional<bool>(false));
  EXPECT_EQ(run.platform.pollKey(), "A");
  Scripted plain("key A\n");
  EXPECT_FALSE(plain.backend.playSettings().joystickControl || plain.backend.playSettings().soundOn)
      << "a script without them leaves the game's own";
}

TEST(HeadlessScript, AKeyFromTheFirstLineSurvivesTheFlushBeforeAPrompt) {
  Scripted run("key Enter\n");
  run.platform.screen().enterText(0, 0);
  run.platform.screen().write("Press any key to Continue...");
  // The flush throws away keys that are already in the type-ahead buffer. If the key had gone in
  // there at the start, it would be lost here and the wait below would find the script at its end.
  run.platform.flushKeys();
  EXPECT_EQ(run.platform.waitKey(), "\r");
}

TEST(HeadlessScript, WaitingForAKeyTheScriptHoldsBackByTicksIsAStall) {
  Scripted run("key A\n\n# the game will not tick while it waits\nticks 5\nkey B\n");
  EXPECT_EQ(run.platform.waitKey(), "A");
  try {
    run.platform.waitKey();
    ADD_FAILURE() << "no stall";
  } catch (const ScriptStall& stall) {
    const std::string what = stall.what();
    EXPECT_NE(what.find("script line 4"), std::string::npos) << what;
    EXPECT_NE(what.find("5 ticks"), std::string::npos) << what;
  }
}

TEST(HeadlessScript, WithoutAScriptWaitingForAKeyIsAStall) {
  HeadlessBackend backend;
  platform::Platform platform(backend);
  platform.endTick();
  EXPECT_EQ(platform.pollKey(), "");
  // Without a script a poll just finds no key, but a wait could not end. It is a stall and not a
  // request to quit, as no script has come to its end.
  EXPECT_THROW(platform.waitKey(), ScriptStall);
}

TEST(HeadlessScript, TheEndOfTheScriptQuitsWhenTheGameReadsAgainAfterTheLastKey) {
  struct Case {
    std::string name;
    void (*read)(platform::Platform&);
  };
  const std::vector<Case> cases = {
      {"pollKey", [](platform::Platform& p) { p.pollKey(); }},
      {"waitKey", [](platform::Platform& p) { p.waitKey(); }},
      {"readAxis", [](platform::Platform& p) { p.readAxis(0); }},
      {"buttonTest", [](platform::Platform& p) { p.buttonTest(); }},
  };
  for (const Case& c : cases) {
    // Each kind of read needs a run of its own, because the read that ends the run throws.
    Scripted run("ticks 1\nkey Esc\n");
    run.platform.endTick();  // the key goes in while the tick's time passes
    run.platform.endTick();  // not polled yet: the run goes on
    EXPECT_EQ(run.platform.pollKey(), "\x1b") << c.name;
    // The game may let a frame pass before it acts on the key.
    EXPECT_NO_THROW(run.platform.endFrame("title", 1)) << c.name;
    EXPECT_NO_THROW(run.platform.waitCounts(50)) << c.name;
    // Time may pass freely once the key has been taken; it is the next read, of whichever kind,
    // that ends the run.
    EXPECT_THROW(c.read(run.platform), platform::QuitRequested) << c.name;
  }
}

TEST(HeadlessScript, TheEndOfTheScriptQuitsAWaitForAKey) {
  Scripted run("key A\nstick 100 100\n");
  EXPECT_EQ(run.platform.waitKey(), "A");
  // Moving the stick does not answer a key wait, and with no lines left the wait ends in a quit.
  EXPECT_THROW(run.platform.waitKey(), platform::QuitRequested);
}

TEST(HeadlessScript, QuitEndsTheRunAtOnce) {
  Scripted run("key A\nquit\nkey B\n");
  // The quit wins over the A before it, which the game had not read yet.
  EXPECT_THROW(run.platform.pollKey(), platform::QuitRequested);
  Scripted quitAfterTick("ticks 1\nquit\n");
  EXPECT_THROW(quitAfterTick.platform.endTick(), platform::QuitRequested);
  Scripted empty("# nothing to do\n");
  // Unlike a quit line, which already takes effect in endTick above, the plain end of a script
  // waits for the next read.
  EXPECT_NO_THROW(empty.platform.endTick());
  EXPECT_THROW(empty.platform.pollKey(), platform::QuitRequested);
}

TEST(HeadlessScript, KeysBeyondTheTypeAheadBufferAreDropped) {
  // Seventeen letters are typed and fifteen fit, so P and Q are lost. The closing "ticks 1" keeps
  // the script from ending, so the poll that finds the buffer empty returns an empty key and does
  // not quit.
  Scripted run("type ABCDEFGHIJKLMNOPQ\nticks 1\n");
  std::string polled;
  for (std::string key = run.platform.pollKey(); !key.empty(); key = run.platform.pollKey()) {
    polled += key;
  }
  EXPECT_EQ(polled, "ABCDEFGHIJKLMNO");
}

TEST(HeadlessScript, StickAndButtonReachTheJoystick) {
  Scripted run("stick 200 10\nbutton 1\nticks 1\nstick 60 130\nbutton 0\nticks 1\nkey X\n");
  run.platform.enableButtons();
  EXPECT_EQ(run.platform.readAxis(0), 200);
  EXPECT_EQ(run.platform.readAxis(1), 10);
  // A pressed button reads as -1, not 1.
  EXPECT_EQ(run.platform.buttonTest(), -1);
  run.platform.endTick();
  EXPECT_EQ(run.platform.readAxis(1), 10) << "axis 1 keeps the previous sample";
  // Reading axis 0 samples both axes, and axis 1 only hands back what that sample held. It
  // therefore still gave 10 after the tick and gives 130 from here on.
  EXPECT_EQ(run.platform.readAxis(0), 60);
  EXPECT_EQ(run.platform.readAxis(1), 130);
  EXPECT_EQ(run.platform.buttonTest(), 0);
}

TEST_F(ScriptFiles, DumpWritesTheScreenAsItIsWhenTheLineComes) {
  Scripted run("dump " + path("graphics.txt") + "\nticks 1\ndump " + path("text.txt") + "\n");
  // Drawn after the platform's last present: the dump must still see it.
  platform::Screen& screen = run.platform.screen();
  screen.enterGraphics();
  screen.setPixel(5, 0, 2);
  screen.setPixel(319, 199, 1);
  // The poll lets the script reach its first line, after the pixels have been set.
  EXPECT_EQ(run.platform.pollKey(), "");

  const std::string graphics = read(path("graphics.txt"));
  // 200 rows of 320 digits, each row with a line feed.
  ASSERT_EQ(graphics.size(), 200u * 321u);
  EXPECT_EQ(graphics.substr(0, 8), "00000200");
  EXPECT_EQ(graphics.substr(graphics.size() - 3), "01\n");
  // The search starts just after the 2 at index 5, so the next character that is neither 0 nor a
  // line feed must be the last pixel, right before the final line feed.
  EXPECT_EQ(graphics.find_first_not_of("0\n", 6), graphics.size() - 2);

  screen.enterText(0, 0);
  screen.write("MOPSTER RIX");
  run.platform.endTick();
  const std::string text = read(path("text.txt"));
  std::istringstream lines(text);
  std::vector<std::string> rows;
  for (std::string row; std::getline(lines, row);) rows.push_back(row);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], "MOPSTER RIX" + std::string(69, ' '));
  EXPECT_EQ(rows[24], std::string(80, ' '));
}

// Reads a PNG back as 0xRRGGBB pixels.
struct ReadPng {
  // If the file cannot be read, both sizes stay 0, which the size checks in the test then catch.
  explicit ReadPng(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return;
    // Has to be set before the buffer is sized: PNG_IMAGE_SIZE works from the format, here three
    // bytes for each pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
      rgb.push_back(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]);
    }
  }
  std::uint32_t at(int x, int y) const { return rgb.at(static_cast<std::size_t>(y * width + x)); }
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
};

TEST_F(ScriptFiles, ShotWritesAPictureOfTheScreen) {
  Scripted run("shot " + path("graphics.png") + "\nticks 1\nshot " + path("text.png") + "\n");
  platform::Screen& screen = run.platform.screen();
  screen.enterGraphics();
  screen.setBackground(0);
  screen.setPalette(1);
  screen.setPixel(10, 20, 3);
  screen.setPixel(11, 20, 1);
  screen.setPixel(319, 199, 2);
  run.platform.pollKey();

  const ReadPng graphics(path("graphics.png"));
  ASSERT_EQ(graphics.width, 320);
  ASSERT_EQ(graphics.height, 200);
  EXPECT_EQ(graphics.at(0, 0), platform::pixelRgb(0, 0));
  EXPECT_EQ(graphics.at(10, 20), platform::pixelRgb(3, 0));
  EXPECT_EQ(graphics.at(11, 20), platform::pixelRgb(1, 0));
  EXPECT_EQ(graphics.at(319, 199), platform::pixelRgb(2, 0));
  EXPECT_TRUE(graphics.rgb == platform::render(screen).rgb) << "the shot differs from the screen";

  screen.enterText(0, 0);
  // Row 2 and column 3, counted from 1, are the pixels 16 to 23 across and 8 to 15 down. The check
  // below compares the point (20, 12) inside that cell with (28, 12) in the blank cell to its
  // right.
  screen.locate(2, 3);
  screen.write("\xdb");  // a full block: every pixel of its cell is ink
  run.platform.endTick();
  const ReadPng text(path("text.png"));
  ASSERT_EQ(text.width, 640);
  ASSERT_EQ(text.height, 200);
  EXPECT_NE(text.at(2 * 8 + 4, 8 + 4), text.at(3 * 8 + 4, 8 + 4)) << "ink and paper";
  EXPECT_TRUE(text.rgb == platform::render(screen).rgb) << "the shot differs from the screen";
}

TEST_F(ScriptFiles, AShotThatCannotBeWrittenLetsTheRunGoOn) {
  Scripted run("shot " + path("no/such/dir/x.png") + "\ndump " + path("no/such/dir/x.txt") +
               "\nkey A\n");
  // The key comes only if the script went on past both failed writes; the missing folders must not
  // be created for them either.
  EXPECT_EQ(run.platform.pollKey(), "A");
  EXPECT_FALSE(fs::exists(path("no")));
}

}  // namespace
}  // namespace backends::headless
