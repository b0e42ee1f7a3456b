/*
 * Tests how the mopster settings file is read, formatted and saved. The SettingsFile tests mostly
 * work on text in memory: parseSettings turns it into a Settings value and a list of problems, and
 * the output of formatSettings is sent back through parseSettings to see what survives. The
 * SettingsFolder tests call readSettingsFile and writeSettingsFile on real files in a temporary
 * folder, among them links, FIFOs, devices and files that are too large or read-only, and check
 * both the message and what is left on disk. Expected values start from a default Settings, so a
 * case names only the fields in which it differs.
 */
#include "app/settings/settings_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace app::settings {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// The callable has to take its Settings by reference; one that took it by value would change a
// copy, and the plain defaults would come back.
Settings with(auto change) {
  Settings s;
  change(s);
  return s;
}

// The '#' and the 198 dashes make 199 bytes, so a reader that cuts a line there would find
// "control = joystick" at the very start of the next piece.
const std::string kCommentEndingInASetting =
    "[game]\n#" + std::string(198, '-') + "control = joystick\n";
const std::string kLongCommentThenASetting =
    "[game]\n# " + std::string(500, '-') + "\nsound = off\n";
// The name alone is 1100 bytes. The short W line after it shows that reading picks up again at the
// next line feed.
const std::string kTooLongKeyLine = "[keys]\n" + std::string(1100, 'K') + " = Up\nW = Up\n";

struct FileCase {
  const char* name;
  // Only a view, so the strings it points to must outlive the table and be built before it; the
  // three constants above kFiles are, because objects in one file are initialised in the order of
  // their definition. The row with the NUL byte needs its sv suffix, since a view made from a
  // plain literal would end at the first NUL.
  std::string_view text;
  Settings expected;
  std::vector<int> badLines;  // each said once, in order
};

const FileCase kFiles[] = {
    {"empty", "", Settings{}, {}},
    {"every setting",
     "[game]\ncontrol = keyboard\nsound = off\n[window]\nfullscreen = yes\nwidth = 1280\n"
     "height = 960\nscaling = integer\npause_on_focus_loss = no\n[keys]\nW = Up\nA = Left\n",
     with([](Settings& s) {
       s.control = Control::Keyboard;
       s.soundOn = false;
       s.fullscreen = true;
       s.windowSize = WindowSize{1280, 960};
       s.scaling = Scaling::Integer;
       s.pauseOnFocusLoss = false;
       s.keys = {{"W", GameKey::Up}, {"A", GameKey::Left}};
     }),
     {}},
    {"case, spaces, comments and a Windows line end",
     "; kept by hand\r\n[GAME]\r\n  Control=Joystick  \r\n# sound next\r\nSound : ON\r\n",
     with([](Settings& s) { s.control = Control::Joystick; }),
     {}},
    {"partial: one side of the size only",
     "[window]\nwidth = 1000\nscaling = nearest\n",
     with([](Settings& s) { s.scaling = Scaling::Nearest; }),
     {}},
    {"a bad value keeps its default, the rest is read",
     "[game]\ncontrol = mouse\nsound = off\n",
     with([](Settings& s) { s.soundOn = false; }),
     {2}},
    {"an unknown setting",
     "[window]\nfullscreen = yes\nzoom = 3\nscaling = integer\n",
     with([](Settings& s) {
       s.fullscreen = true;
       s.scaling = Scaling::Integer;
     }),
     {3}},
    {"an unknown section",
     "[colours]\nsky = blue\n[game]\nsound = no\n",
     with([](Settings& s) { s.soundOn = false; }),
     {2}},
    {"a line that is not a setting",
     "[game]\nsound off\ncontrol = keyboard\n",
     with([](Settings& s) { s.control = Control::Keyboard; }),
     {2}},
    {"an unclosed section", "[game\ncontrol = keyboard\n", Settings{}, {1, 2}},
    {"a size out of range", "[window]\nwidth = 20\nheight = 99999\n", Settings{}, {2, 3}},
    {"a size that is not a number", "[window]\nwidth = 1280\nheight = 9x6\n", Settings{}, {3}},
    {"each of two faults is named", "[game]\nsound = loud\ncontrol = mouse\n", Settings{}, {2, 3}},
    {"a key for no game key, and a later line for the same key",
     "[keys]\nQ = Fire\nS = Down\ns = PgDn\nKeypad 8 = Up\n",
     with([](Settings& s) {
       // Key names are matched without regard to case. "S = Down" makes the entry, and "s = PgDn"
       // then changes its game key but keeps the first spelling and place, so one binding named S
       // is left and it comes before Keypad 8.
       s.keys = {{"S", GameKey::PgDn}, {"Keypad 8", GameKey::Up}};
     }),
     {2}},
    {"settings before any section",
     "control = keyboard\n[game]\nsound = off\n",
     with([](Settings& s) { s.soundOn = false; }),
     {1}},
    {"a NUL byte and binary junk",
     "[game]\nsound = off\n\0\xff\xfe=\n"sv,
     with([](Settings& s) { s.soundOn = false; }),
     {3}},
    // Past 199 bytes a line was cut, and its tail read as a line of its own.
    {"a long comment ending in what looks like a setting",
     kCommentEndingInASetting,
     Settings{},
     {}},
    {"a good line after a long comment",
     kLongCommentThenASetting,
     with([](Settings& s) { s.soundOn = false; }),
     {}},
    {"a setting line too long to read is one bad line, of which nothing counts",
     kTooLongKeyLine,
     with([](Settings& s) {
       s.keys = {{"W", GameKey::Up}};
     }),
     {2}},
    {"a key with no name",
     "[keys]\n= Left\nW = Up\n",
     with([](Settings& s) {
       s.keys = {{"W", GameKey::Up}};
     }),
     {2}},
    {"a key name with a control byte",
     "[keys]\nW\x01X = Up\nA = Left\n",
     with([](Settings& s) {
       // The hex escape ends before the X, which is no hex digit, so the name is W, the byte 1 and
       // X.
       s.keys = {{"A", GameKey::Left}};
     }),
     {2}},
    {"an indented line is a line of its own, not more of the one before",
     "[game]\nsound = off\n  control = keyboard\n",
     with([](Settings& s) {
       s.soundOn = false;
       s.control = Control::Keyboard;
     }),
     {}},
    {"a byte order mark and a comment after a value",
     "\xEF\xBB\xBF[game]\nsound = off ; for the night\n",
     with([](Settings& s) { s.soundOn = false; }),
     {}},
    // The window's smallest size, which the game itself writes, and the largest.
    {"the smallest size",
     "[window]\nwidth = 320\nheight = 240\n",
     with([](Settings& s) {
       // Both limits are inclusive, and each side has its own: the rows further down refuse 319
       // for the width and 239 for the height, and name the line of the side at fault.
       s.windowSize = WindowSize{320, 240};
     }),
     {}},
    {"the largest size",
     "[window]\nwidth = 16384\nheight = 16384\n",
     with([](Settings& s) {
       // The upper limit is inclusive too; 16385 is refused in a row below.
       s.windowSize = WindowSize{16384, 16384};
     }),
     {}},
    {"a width one short", "[window]\nwidth = 319\nheight = 240\n", Settings{}, {2}},
    {"a width as small as the smallest height",
     "[window]\nheight = 240\nwidth = 240\n",
     Settings{},
     {3}},
    {"a height one short", "[window]\nwidth = 320\nheight = 239\n", Settings{}, {3}},
    {"a side one too long", "[window]\nwidth = 16385\nheight = 240\n", Settings{}, {2}},
    {"a number with a unit", "[window]\nwidth = 800px\nheight = 600\n", Settings{}, {2}},
    {"an empty value",
     "[game]\ncontrol =\nsound = off\n",
     with([](Settings& s) { s.soundOn = false; }),
     {2}},
    {"a key's name cut short",
     "[keys]\nW = U\nA = Left\n",
     with([](Settings& s) {
       s.keys = {{"A", GameKey::Left}};
     }),
     {2}},
    {"1 and 0 for yes and no",
     "[game]\nsound = 0\n[window]\nfullscreen = 1\npause_on_focus_loss = 0\n",
     with([](Settings& s) {
       // Sound is on by default, so a single "sound = 1" would prove nothing. The next row
       // therefore turns it off with 0 first and then on with 1, which gives the defaults again.
       s.soundOn = false;
       s.fullscreen = true;
       s.pauseOnFocusLoss = false;
     }),
     {}},
    {"1 for sound on after a 0", "[game]\nsound = 0\nsound = 1\n", Settings{}, {}},
    {"the game's keys spelt out",
     "[keys]\nS = PageDown\nQ = escape\n",
     with([](Settings& s) {
       // PageDown and escape are longer spellings of PgDn and Esc, and their case does not matter
       // either.
       s.keys = {{"S", GameKey::PgDn}, {"Q", GameKey::Esc}};
     }),
     {}},
    {"volume, palette and screenshot",
     "[game]\nvolume = 30\n[window]\npalette = Amber\nscreenshot = raw\n",
     with([](Settings& s) {
       // 30 is a step and is kept as it is. The rows below show the rounding, 55 up to 60 and 4
       // down to 0, and that 200, -10 and 50% are bad lines and are not pulled into the range.
       s.volume = 30;
       s.palette = Palette::Amber;
       s.screenshot = ScreenshotShape::Raw;
     }),
     {}},
    {"no volume, and the loudest", "[game]\nvolume = 0\nvolume = 100\n", Settings{}, {}},
    {"a volume between the steps goes to the nearest",
     "[game]\nvolume = 55\n",
     with([](Settings& s) { s.volume = 60; }),
     {}},
    {"a volume just under a half step goes down",
     "[game]\nvolume = 4\n",
     with([](Settings& s) { s.volume = 0; }),
     {}},
    {"a volume over 100",
     "[game]\nvolume = 40\nvolume = 200\n",
     with([](Settings& s) { s.volume = 40; }),
     {3}},
    {"a volume under 0", "[game]\nvolume = -10\n", Settings{}, {2}},
    {"a volume with a percent sign", "[game]\nvolume = 50%\n", Settings{}, {2}},
    {"an unknown palette", "[window]\npalette = sepia\n", Settings{}, {2}},
    {"an unknown screenshot shape", "[window]\nscreenshot = wide\n", Settings{}, {2}},
    {"Jump and Space are both the jump key",
     "[keys]\nQ = Jump\nLeft Shift = space\n",
     with([](Settings& s) {
       // Two keys may stand for the same game key, and both bindings are kept.
       s.keys = {{"Q", GameKey::Space}, {"Left Shift", GameKey::Space}};
     }),
     {}},
    {"every fault is named, once: an unknown section at its first setting",
     "[game]\nsound = loud\n[window]\nwidth = 1\n[colours]\n\nsky = blue\nsea = green\n"
     "[game]\nsound off\n",
     Settings{},
     {2, 4, 7, 10}},
};

TEST(SettingsFile, ReadsGoodBadAndPartialFiles) {
  const std::string file = "/home/p/.config/mopster/mopster.ini";
  for (const FileCase& c : kFiles) {
    ReadResult r = parseSettings(c.text, file);
    EXPECT_EQ(r.settings, c.expected) << c.name;
    // This has to stop the test, because the loop below uses the size of badLines to index
    // problems and would run past the end of a shorter list.
    ASSERT_EQ(r.problems.size(), c.badLines.size())
        << c.name << ": " << testing::PrintToString(r.problems);
    for (std::size_t i = 0; i < c.badLines.size(); ++i) {
      const std::string want = "mopster: " + file + " line " + std::to_string(c.badLines[i]) + ": ";
      // Searching backwards from position 0 can only match at the very start, so a result of 0
      // means that the message begins with the wanted text.
      EXPECT_EQ(r.problems[i].rfind(want, 0), 0u) << c.name << ": " << r.problems[i];
      EXPECT_EQ(r.problems[i].find('\n'), std::string::npos) << c.name << ": one line";
    }
  }
}

// A damaged file is said in a few lines, not one for each of its lines.
TEST(SettingsFile, PastTwentyBadLinesTheRestAreCounted) {
  std::string text = "[game]\nsound = off\n";
  for (int i = 0; i < 1000; ++i) text += "junk\n";
  const ReadResult r = parseSettings(text, "f.ini");
  EXPECT_FALSE(r.settings.soundOn);
  ASSERT_EQ(r.problems.size(), 21u) << testing::PrintToString(r.problems);
  EXPECT_EQ(r.problems[19].rfind("mopster: f.ini line 22: 'junk' is not a setting", 0), 0u)
      << r.problems[19];
  EXPECT_EQ(r.problems[20], "mopster: f.ini: 980 more lines do not count, from line 23 on");
}

TEST(SettingsFile, AVeryLongLineCountsAsOneLine) {
  const std::string text = "[game]\nsound = off\n; " + std::string(1000, 'x') + "\ncontrol = bad\n";
  ReadResult r = parseSettings(text, "f.ini");
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_NE(r.problems[0].find("f.ini line 4:"), std::string::npos) << r.problems[0];
  EXPECT_FALSE(r.settings.soundOn);
}

TEST(SettingsFile, ManyKeysAreReadAndTheLaterLineForAKeyWins) {
  constexpr int kKeys = 20000;
  // The text has 20,000 first lines and 10,000 repeats but must give 20,000 bindings, since a
  // repeat changes an entry and adds none.
  std::string text = "[keys]\n";
  for (int i = 0; i < kKeys; ++i) text += "Key" + std::to_string(i) + " = Up\n";
  // Each one again, in other letters' case: the later line wins, in the first one's place.
  for (int i = 0; i < kKeys; i += 2) text += "KEY" + std::to_string(i) + " = Down\n";
  const ReadResult r = parseSettings(text, "f.ini");
  // The streamed part runs only when the check fails, which is when there is a first problem to
  // show. The same holds for the other checks here that stream problems[0] after testing for an
  // empty list.
  EXPECT_TRUE(r.problems.empty()) << r.problems[0];
  ASSERT_EQ(r.settings.keys.size(), std::size_t{kKeys});
  for (int i = 0; i < kKeys; ++i) {
    // Even numbers were repeated with Down and odd ones were not. The name is expected in the
    // spelling of the first line, Key0 and not KEY0.
    const KeyBinding want{"Key" + std::to_string(i), i % 2 == 0 ? GameKey::Down : GameKey::Up};
    ASSERT_EQ(r.settings.keys[static_cast<std::size_t>(i)], want) << "binding " << i;
  }
}

// What the file holds is quoted as the script messages quote it: short, one
// line, and no byte that a terminal would act on.
TEST(SettingsFile, AMessageQuotesTheFileShortAndPrintable) {
  // An ESC byte that starts a terminal's clear-screen sequence, followed by enough letters to
  // break the length limit checked below unless the quote is shortened.
  const std::string escape = "\x1b[2J" + std::string(200, 'y');
  // The same text is put in each place that a message may quote: a value, a setting's name, a
  // section, a game key, a key's name, a line without an equals sign and an unclosed section. Each
  // file has one fault; the unknown section is reported through the setting under it.
  const std::string files[] = {
      "[game]\ncontrol = " + escape + "\n",
      "[window]\n" + escape + " = 1\n",
      "[" + escape + "]\nx = 1\n",
      "[keys]\nW = " + escape + "\n",
      "[keys]\nW" + escape + "\x01 = Up\n",
      "[game]\n" + escape + "\n",
      "[" + escape + "\n",
  };
  for (const std::string& text : files) {
    const ReadResult r = parseSettings(text, "f.ini");
    ASSERT_EQ(r.problems.size(), 1u) << text;
    const std::string& said = r.problems[0];
    // The doubled backslash looks for the four printed characters \x1b, not for the byte itself.
    EXPECT_NE(said.find("\\x1b[2J"), std::string::npos) << said;
    EXPECT_LT(said.size(), 200u) << said;
    for (const char c : said) {
      // Plain char may be signed; through the cast a byte such as 0xff is reported as 255 and not
      // as -1.
      const auto u = static_cast<unsigned char>(c);
      ASSERT_TRUE(u >= 0x20 && u < 0x7f) << "byte " << int{u} << " in " << said;
    }
  }
}

TEST(SettingsFile, WhatCannotBeReadBackTheSameIsNotWritten) {
  struct Case {
    const char* name;
    Settings given;
    Settings readBack;
  };
  const Settings oneKey = with([](Settings& s) { s.keys = {{"W", GameKey::Up}}; });
  // The good binding for W comes first in each list, so that a case shows both that the extra one
  // was dropped and that its neighbour was not lost with it.
  auto plus = [](KeyBinding extra) {
    return with([&](Settings& s) { s.keys = {{"W", GameKey::Up}, extra}; });
  };
  // Many of these names would change meaning as the start of a line: "=" and ":" end a name, "#"
  // and ";" begin a comment, and "[" opens a section. For w after W the first binding is the one
  // written, whereas in a file the later line would win. A volume of 55 is left out rather than
  // rounded, so the default is read back. The NUL case passes a length of 3, because a plain
  // literal would end after the A.
  const Case cases[] = {
      {"no name", plus({"", GameKey::Left}), oneKey},
      {"blanks at a name's end", plus({"A ", GameKey::Left}), oneKey},
      {"blanks at a name's start", plus({"\tA", GameKey::Left}), oneKey},
      {"the equals sign", plus({"=", GameKey::Left}), oneKey},
      {"a colon", plus({"Keypad :", GameKey::Left}), oneKey},
      {"a comment's mark", plus({"#", GameKey::Left}), oneKey},
      {"the other comment's mark", plus({";", GameKey::Left}), oneKey},
      {"a section's bracket", plus({"[", GameKey::Left}), oneKey},
      {"a line feed", plus({"A\nB", GameKey::Left}), oneKey},
      {"an escape", plus({"A\x1b", GameKey::Left}), oneKey},
      {"a NUL", plus({std::string("A\0B", 3), GameKey::Left}), oneKey},
      {"too long a name", plus({std::string(1100, 'A'), GameKey::Left}), oneKey},
      {"the same key in other letters' case", plus({"w", GameKey::Left}), oneKey},
      {"UTF-8 and blanks inside are kept", plus({"\xc3\x84 Key", GameKey::Left}),
       plus({"\xc3\x84 Key", GameKey::Left})},
      {"a size too small", with([](Settings& s) {
         s.windowSize = WindowSize{100, 100};
       }),
       Settings{}},
      {"a volume between the steps", with([](Settings& s) { s.volume = 55; }), Settings{}},
      {"a volume too loud", with([](Settings& s) { s.volume = 110; }), Settings{}},
      {"a size too large", with([](Settings& s) {
         // One good side does not save the size: 640 is in range, but the pair still reads back as
         // the default.
         s.windowSize = WindowSize{640, 99999};
       }),
       Settings{}},
  };
  for (const Case& c : cases) {
    const std::string text = formatSettings(c.given);
    const ReadResult back = parseSettings(text, "f.ini");
    // Leaving something out must not show when the file is read again: the written text may not
    // hold a line that the reader complains about.
    EXPECT_TRUE(back.problems.empty()) << c.name << ": " << back.problems[0] << "\n" << text;
    EXPECT_EQ(back.settings, c.readBack) << c.name << ":\n" << text;
  }
}

TEST(SettingsFile, WhatIsWrittenReadsBackTheSame) {
  // The defaults alone would hide a field that is not written, since leaving it out reads back the
  // same. The second case therefore gives other values to the fields.
  const Settings cases[] = {
      Settings{},
      with([](Settings& s) {
        s.control = Control::Joystick;
        s.soundOn = false;
        s.fullscreen = true;
        s.windowSize = WindowSize{640, 480};
        s.scaling = Scaling::Nearest;
        s.pauseOnFocusLoss = false;
        s.volume = 70;
        s.palette = Palette::White;
        s.screenshot = ScreenshotShape::Raw;
        // Names with a blank inside, such as Left Shift, have to come back whole although blanks
        // around a name are trimmed.
        s.keys = {{"W", GameKey::Up},          {"Left Shift", GameKey::Space},
                  {"Keypad 3", GameKey::PgDn}, {"Q", GameKey::Esc},
                  {"D", GameKey::Right},       {"X", GameKey::End},
                  {"S", GameKey::Down},        {"A", GameKey::Left}};
      }),
  };
  for (const Settings& s : cases) {
    ReadResult back = parseSettings(formatSettings(s), "f.ini");
    EXPECT_TRUE(back.problems.empty()) << back.problems[0] << "\n" << formatSettings(s);
    EXPECT_EQ(back.settings, s) << formatSettings(s);
  }
}

// The test framework builds a new fixture object for each test, so no test sees files that another
// one made.
class SettingsFolder : public ::testing::Test {
 protected:
  // Must stay above dir_: members are initialised in the order of their declaration, and dir_
  // takes its path from this one.
  testing_support::TempDir temp_{"settings"};
  fs::path dir_ = temp_.path();
};

TEST_F(SettingsFolder, WritingMakesTheFolderAndLeavesNoTemporaryFile) {
  const fs::path file = dir_ / "config" / "mopster" / "mopster.ini";
  Settings s;
  s.control = Control::Keyboard;
  std::string error;
  ASSERT_TRUE(writeSettingsFile(file, s, error)) << error;
  EXPECT_EQ(readSettingsFile(file).settings, s);
  // The first save made the file and its two missing parent folders; this one goes over a file
  // that is already there.
  s.soundOn = false;
  ASSERT_TRUE(writeSettingsFile(file, s, error)) << error;
  EXPECT_EQ(readSettingsFile(file).settings, s);
  int entries = 0;
  for (const auto& e : fs::directory_iterator(file.parent_path())) {
    ++entries;
    EXPECT_EQ(e.path().filename(), "mopster.ini");
  }
  EXPECT_EQ(entries, 1);
}

// The file the player wrote keeps every byte but the value that changed; a
// missing one is written whole, naming every setting in its comment.
TEST_F(SettingsFolder, WritingChangesOnlyTheValueThatChanged) {
  const fs::path file = dir_ / "mopster.ini";
  const std::string mine =
      "\xEF\xBB\xBF# mine\r\n[game]\r\nsound = on ; loud\r\nlives = 9\r\n[extra]\r\nx = 1";
  // The unnamed stream is closed at the end of this statement, so the bytes are on disk before the
  // file is read. The other one-line writes in these tests rely on the same thing.
  std::ofstream(file, std::ios::binary) << mine;
  Settings s = readSettingsFile(file).settings;
  s.soundOn = false;
  std::string error;
  ASSERT_TRUE(writeSettingsFile(file, s, error)) << error;
  std::string want = mine;
  // Only the two letters of "on" are replaced, so the blank and the comment after the value must
  // stay in place. The byte order mark, the CRLF ends, the unknown names and the missing last line
  // feed must stay too.
  want.replace(want.find("on ;"), 2, "off");
  EXPECT_EQ(testing_support::fileBytes(file), want);

  const fs::path fresh = dir_ / "fresh.ini";
  ASSERT_TRUE(writeSettingsFile(fresh, s, error)) << error;
  const std::string text = testing_support::fileBytes(fresh);
  EXPECT_EQ(text, formatSettings(s));
  // Cut before the first section, so a name found in this part comes from the opening comment and
  // not from its own setting line further down.
  const std::string header = text.substr(0, text.find("\n["));
  for (const char* name : {"control", "sound", "volume", "fullscreen", "width", "height", "scaling",
                           "pause_on_focus_loss", "palette", "screenshot"}) {
    EXPECT_NE(header.find(name), std::string::npos) << name << " not in\n" << header;
  }
}

// What already says it all is not written again, and a file too large to
// read whole is left as it is: the change lasts for the run.
TEST_F(SettingsFolder, AFileThatSaysItAllOrIsTooLargeIsNotWritten) {
  const fs::path file = dir_ / "mopster.ini";
  std::ofstream(file, std::ios::binary) << "[game]\nsound = 0\n";
  // A save that renames a fresh file over the old one gives it another inode even when the bytes
  // are the same, so this shows a rewrite that comparing the contents would miss.
  const auto inode = [](const fs::path& f) {
    struct stat st {};
    return ::stat(f.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const auto before = inode(file);
  std::string error;
  // Having nothing to write counts as success, not as an error.
  ASSERT_TRUE(writeSettingsFile(file, readSettingsFile(file).settings, error)) << error;
  EXPECT_EQ(inode(file), before) << "rewritten though nothing changed";

  const fs::path large = dir_ / "large.ini";
  std::ofstream(large, std::ios::binary) << "[game]\nsound = off\n";
  // One byte over the limit; the added part is filled with zero bytes.
  fs::resize_file(large, kLargestFile + 1);
  EXPECT_FALSE(writeSettingsFile(large, Settings{}, error));
  EXPECT_NE(error.find(large.string() + " is larger than 1 MB"), std::string::npos) << error;
  EXPECT_EQ(fs::file_size(large), kLargestFile + 1);
}

// A save that fails half-way says why and leaves the folder as it was: a
// rename refused (another user's file in a folder with the sticky bit, as
// /tmp), or a write cut short (a file size limit, as a full disk).
TEST_F(SettingsFolder, AFailedSaveIsSaidAndLeavesNoFreshFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to be another user than the file's owner";
  // Mode 01777 lets any user create files here, but the sticky bit lets only a file's owner, the
  // folder's owner or root rename over one. An unprivileged save can thus make its fresh file and
  // is refused only at the rename.
  fs::permissions(dir_, fs::perms(01777));
  const fs::path file = dir_ / "mopster.ini";
  std::ofstream(file, std::ios::binary) << "[game]\nsound = off\n";
  // Writable for everyone, so that the save is not turned away earlier because the file is
  // read-only.
  fs::permissions(file, fs::perms(0666));
  for (const bool sizeLimit : {false, true}) {
    const int result = testing_support::runUnprivileged([&] {
      if (sizeLimit) {
        // By default this signal ends the process. With it ignored, a write past the limit fails
        // with an error that the code under test can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Sixteen bytes are fewer than the opening comment alone needs, so the write is bound to
        // be cut short.
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      std::string error;
      // The size limit round saves to a new name, so no other user's file is in the way and the
      // write itself has to be what fails.
      if (writeSettingsFile(sizeLimit ? dir_ / "own.ini" : file, Settings{}, error)) return 1;
      return error.find(sizeLimit ? "cannot write" : "cannot replace") == std::string::npos ? 2 : 0;
    });
    EXPECT_EQ(result, 0) << (sizeLimit ? "a write cut short" : "a rename refused")
                         << ": 1 saved, 2 not said";
    EXPECT_EQ(testing_support::fileBytes(file), "[game]\nsound = off\n");
    // Neither a fresh file from the refused rename nor a part of own.ini may remain.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"mopster.ini"});
  }
}

// A link in the file's place is the player's or someone else's: the game
// neither writes through it nor puts its own file in its place.
TEST_F(SettingsFolder, APlantedLinkIsNeitherWrittenThroughNorReplaced) {
  const fs::path victim = dir_ / "victim.txt";
  std::ofstream(victim) << "precious\n";
  const fs::path file = dir_ / "mopster.ini";
  fs::create_symlink(victim, file);
  std::string error;
  EXPECT_FALSE(writeSettingsFile(file, Settings{}, error));
  EXPECT_NE(error.find("is a link"), std::string::npos) << error;
  EXPECT_EQ(testing_support::fileBytes(victim), "precious\n");
  EXPECT_TRUE(fs::is_symlink(file));
  // The link and its target, and no fresh file beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(SettingsFolder, MissingUnreadableAndUnwritableFiles) {
  // A file that does not exist is the normal first start: defaults, and nothing to report.
  ReadResult missing = readSettingsFile(dir_ / "none.ini");
  EXPECT_TRUE(missing.problems.empty());
  EXPECT_EQ(missing.settings, Settings{});

  ReadResult folder = readSettingsFile(dir_);
  ASSERT_EQ(folder.problems.size(), 1u);
  EXPECT_NE(folder.problems[0].find(dir_.string()), std::string::npos) << folder.problems[0];
  EXPECT_EQ(folder.settings, Settings{});

  // A file where the folder should be: nothing can be written, and it says why.
  std::ofstream(dir_ / "blocked") << "x";
  std::string error;
  EXPECT_FALSE(writeSettingsFile(dir_ / "blocked" / "mopster.ini", Settings{}, error));
  EXPECT_NE(error.find("blocked"), std::string::npos) << error;
}

// A file that cannot be read whole gives the defaults, is named once, and is
// never to be replaced.
TEST_F(SettingsFolder, WhatCannotBeReadWholeIsLeftAsItIs) {
  const fs::path good = dir_ / "good.ini";
  std::ofstream(good) << "[game]\nsound = off\n";
  const fs::path large = dir_ / "large.ini";
  // A good setting at the start shows that nothing from the front of a file that is too large is
  // used: sound would be off if it were.
  std::ofstream(large) << "[game]\nsound = off\n";
  fs::resize_file(large, kLargestFile + 1);
  const fs::path link = dir_ / "link.ini";
  // The target turns the sound off, so a reader that followed the link would not give the defaults
  // expected below.
  fs::create_symlink(good, link);
  const fs::path folder = dir_ / "folder.ini";
  fs::create_directory(folder);
  const struct {
    fs::path file;
    const char* why;
  } cases[] = {
      {folder, "not a plain file"},
      {"/dev/null", "not a plain file"},
      {"/dev/zero", "not a plain file"},
      {large, "larger than 1 MB"},
      {link, "is a symbolic link"},
      // Its own memory at address 0, which reading fails with EIO.
      {"/proc/self/mem", "Input/output error"},
  };
  for (const auto& c : cases) {
    const ReadResult r = readSettingsFile(c.file);
    EXPECT_EQ(r.settings, Settings{}) << c.file;
    EXPECT_FALSE(r.replaceable) << c.file;
    ASSERT_EQ(r.problems.size(), 1u) << c.file;
    const std::string& said = r.problems[0];
    EXPECT_NE(said.find(c.file.string()), std::string::npos) << said;
    EXPECT_NE(said.find(c.why), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), std::string::npos) << said;
  }
  // The ordinary file is the counterpart: without it, a reader that called no file replaceable
  // would pass.
  EXPECT_TRUE(readSettingsFile(good).replaceable);
}

TEST_F(SettingsFolder, AFifoNeitherHoldsTheStartNorIsReplaced) {
  const fs::path fifo = dir_ / "mopster.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO to read normally blocks until someone opens it to write. The read runs on its
  // own thread so that the test can give up after ten seconds.
  auto reading = std::async(std::launch::async, [&] { return readSettingsFile(fifo); });
  const bool waited = reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!waited) {
    // Let the reader go on, as a writer that comes and goes would.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    // If no reader is waiting at the other end, the non-blocking open fails and there is nothing
    // to close.
    if (writer >= 0) ::close(writer);
  }
  const ReadResult r = reading.get();
  // Checked only after get(): the destructor of a future from std::async waits for its thread, so
  // leaving the test while the reader was still blocked would hang.
  ASSERT_TRUE(waited) << "reading the FIFO waited for a writer";
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_NE(r.problems[0].find("not a plain file"), std::string::npos) << r.problems[0];
  EXPECT_FALSE(r.replaceable);
  std::string error;
  EXPECT_FALSE(writeSettingsFile(fifo, Settings{}, error));
  EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(SettingsFolder, AReadOnlyFileIsReadAndNeverReplaced) {
  const fs::path file = dir_ / "mopster.ini";
  const std::string text = "[game]\nsound = off\n";
  std::ofstream(file) << text;
  // Replacing a file by rename needs write permission on the folder only, so this mode would not
  // stop a save by itself; the refusal has to come from the settings code.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const ReadResult r = readSettingsFile(file);
  EXPECT_FALSE(r.settings.soundOn);
  // Being read-only is no fault of the contents, so it is told through readOnly and the list of
  // problems stays empty.
  EXPECT_TRUE(r.problems.empty()) << r.problems[0];
  EXPECT_FALSE(r.replaceable);
  ASSERT_TRUE(r.readOnly);
  EXPECT_NE(r.readOnly->find(file.string() + " is read-only"), std::string::npos) << *r.readOnly;

  std::string error;
  EXPECT_FALSE(writeSettingsFile(file, Settings{}, error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_EQ(testing_support::fileBytes(file), text);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST(SettingsFile, TheFileLivesInTheConfigFolder) {
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  // Copied at once, because a later setenv may overwrite or free the text that getenv points to.
  // After that, oldConfig serves only to tell unset from empty.
  const std::string savedConfig = oldConfig ? oldConfig : "";
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  struct Case {
    const char* config;  // null: unset
    const char* home;
    const char* expected;  // null: none
  };
  // An absolute XDG_CONFIG_HOME wins. Unset, empty or relative, it gives way to .config under
  // HOME, and with HOME empty as well there is no path at all.
  const Case cases[] = {
      {"/x/conf", "/home/p", "/x/conf/mopster/mopster.ini"},
      {nullptr, "/home/p", "/home/p/.config/mopster/mopster.ini"},
      {"", "/home/p", "/home/p/.config/mopster/mopster.ini"},
      {"relative/conf", "/home/p", "/home/p/.config/mopster/mopster.ini"},
      {nullptr, "", nullptr},
  };
  for (const Case& c : cases) {
    // setenv needs a real string, so the unset case takes its own branch.
    if (c.config) {
      setenv("XDG_CONFIG_HOME", c.config, 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    setenv("HOME", c.home, 1);
    auto got = defaultSettingsFile();
    if (c.expected) {
      EXPECT_EQ(got.value_or("(none)"), fs::path(c.expected));
    } else {
      EXPECT_FALSE(got) << *got;
    }
  }
  // The environment belongs to the whole process, so tests that run later would otherwise see the
  // values of the last case.
  if (oldConfig) {
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace app::settings
