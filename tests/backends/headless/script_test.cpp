/*
 * Checks the script language from text to commands. Key names, typed text, numbers, file names and
 * game times are parsed and compared with the expected commands, and keyName is checked as the way
 * back from key text to name. Malformed lines must raise a ScriptError that carries the line's
 * number. The last test goes through readScript, which also tells whether a recording broke off
 * inside its last line. The helpers keyOf and shown serve the key tests: one parses a single line,
 * the other makes its result printable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/script.h"
#include "platform/input.h"

namespace backends::headless {
namespace {

using Kind = ScriptCommand::Kind;
using platform::keys::extended;
using platform::keys::ordinary;

// The key text a one-line `key NAME` script pushes.
std::string keyOf(const std::string& line) {
  Script script = parseScript(line);
  // The size is tested first, so an empty script is never indexed. The text returned after a
  // failure equals none of the expected keys.
  if (script.size() != 1 || script[0].kind != Kind::Key) {
    ADD_FAILURE() << "'" << line << "' did not give one key";
    return "<none>";
  }
  return script[0].text;
}

// Shows control characters and NUL so a failing key reads plainly.
std::string shown(const std::string& key) {
  std::string out;
  // Read as unsigned so that bytes above 127 print as positive numbers: 0x9c gives \156, where a
  // signed char would give a negative one. A carriage return prints as \13.
  for (unsigned char c : key) {
    out += (c < 32 || c > 126) ? "\\" + std::to_string(c) : std::string(1, static_cast<char>(c));
  }
  return out;
}

TEST(ScriptKeys, EveryKeyNameGivesItsCode) {
  struct Case {
    std::string line;
    std::string key;
  };
  const std::vector<Case> cases = {
      {"key Left", extended(75)},
      {"key Right", extended(77)},
      {"key Up", extended(72)},
      {"key Down", extended(80)},
      {"key Home", extended(71)},
      {"key End", extended(79)},
      {"key PgUp", extended(73)},
      {"key PgDn", extended(81)},
      {"key Ins", extended(82)},
      {"key Del", extended(83)},
      {"key Space", " "},
      {"key Enter", "\r"},
      {"key Esc", "\x1b"},
      {"key Backspace", "\b"},
      {"key Tab", "\t"},
      {"key F1", extended(59)},
      {"key F2", extended(60)},
      {"key F3", extended(61)},
      {"key F4", extended(62)},
      {"key F5", extended(63)},
      {"key F6", extended(64)},
      {"key F7", extended(65)},
      {"key F8", extended(66)},
      {"key F9", extended(67)},
      {"key F10", extended(68)},
      // Long names in any case.
      {"key left", extended(75)},
      {"key PGDN", extended(81)},
      {"key enter", "\r"},
      {"key ESC", "\x1b"},
      {"key f10", extended(68)},
      {"key sPaCe", " "},
      // One character is the key it types, as it stands.
      {"key P", ordinary('P')},
      {"key p", ordinary('p')},
      {"key 3", ordinary('3')},
      {"key ,", ordinary(',')},
      {"key #", ordinary('#')},
      {"key F", ordinary('F')},
      {"key E", ordinary('E')},
      // Blanks around the name, and a line ended by CR LF.
      {"  key   Left  ", extended(75)},
      {"key Esc\r", "\x1b"},
      // A comment after the name; the # key itself, with or without one.
      {"key Enter # answer the prompt", "\r"},
      {"key P\t# press", ordinary('P')},
      {"key #", ordinary('#')},
      {"key # # the hash key", ordinary('#')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(keyOf(c.line)), shown(c.key)) << "line '" << c.line << "'";
  }
}

TEST(ScriptKeys, TypeGivesEachCharacterOfTheRestOfTheLine) {
  struct Case {
    std::string line;
    std::string typed;
  };
  const std::vector<Case> cases = {
      {"type RIX3", "RIX3"},
      {"type Rix 3", "Rix 3"},
      {"type  two", " two"},  // only one blank separates the command
      {"type a # not a comment", "a # not a comment"},
      {"type end\r", "end"},
  };
  for (const Case& c : cases) {
    Script script = parseScript("\n" + c.line);
    std::string typed;
    for (const ScriptCommand& command : script) {
      EXPECT_EQ(command.kind, Kind::Key) << c.line;
      EXPECT_EQ(command.line, 2) << c.line;
      typed += command.text;
    }
    EXPECT_EQ(typed, c.typed) << "line '" << c.line << "'";
    // The joined text proves the order and this count proves the split: "RIX3" must become four
    // commands, not one holding four characters.
    EXPECT_EQ(script.size(), c.typed.size()) << "line '" << c.line << "'";
  }
}

TEST(ScriptCommands, NumbersFilesAndLineNumbersAreKept) {
  const Script script = parseScript(
      "# a whole-line comment\n"
      "   # an indented one\n"
      "\n"
      "stick 0 255\n"
      "button 1 # hold it\n"
      "button 0\n"
      "wait 1500\t# a tab before the comment\n"
      "ticks 12\n"
      "frames 0\n"
      "shot out/title.png # the title\n"
      "dump my screen.txt\n"
      "shot shots/room#1.png\n"
      "quit\n");
  struct Expected {
    Kind kind;
    int line;
    // Only stick fills both numbers. A command with one number leaves b at 0, and one with a file
    // name leaves both at 0.
    long a;
    long b;
    std::string text;
  };
  const std::vector<Expected> expected = {
      {Kind::Stick, 4, 0, 255, ""},
      {Kind::Button, 5, 1, 0, ""},
      {Kind::Button, 6, 0, 0, ""},
      {Kind::Wait, 7, 1500, 0, ""},
      {Kind::Ticks, 8, 12, 0, ""},
      {Kind::Frames, 9, 0, 0, ""},
      {Kind::Shot, 10, 0, 0, "out/title.png"},
      {Kind::Dump, 11, 0, 0, "my screen.txt"},
      {Kind::Shot, 12, 0, 0, "shots/room#1.png"},  // a '#' that follows no blank is kept
      {Kind::Quit, 13, 0, 0, ""},
  };
  // Must stop the test on a mismatch, since the loop indexes the script by the length of the
  // expected list.
  ASSERT_EQ(script.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ScriptCommand& got = script[i];
    const Expected& want = expected[i];
    EXPECT_EQ(got.kind, want.kind) << "command " << i;
    EXPECT_EQ(got.line, want.line) << "command " << i;
    EXPECT_EQ(got.a, want.a) << "command " << i;
    EXPECT_EQ(got.b, want.b) << "command " << i;
    EXPECT_EQ(got.text, want.text) << "command " << i;
  }
}

// A game time goes into ms as a double, a count of reads into a. The times here run backwards,
// 1575, then about 298, then 0, and the parser accepts that: it asks for no rising order.
TEST(ScriptCommands, RecordingsPlaceInputByGameTimeAndReads) {
  const Script script = parseScript(
      "control keyboard\n"
      "sound off # the menu's S\n"
      "at 1575\n"
      "at 298.09999999999985\n"
      "reads 3\n"
      "at 0\n");
  struct Expected {
    Kind kind;
    long a;
    double ms;
  };
  const std::vector<Expected> expected = {
      {Kind::Control, 0, 0}, {Kind::Sound, 0, 0},
      {Kind::At, 0, 1575},   {Kind::At, 0, 298.09999999999985},
      {Kind::Reads, 3, 0},   {Kind::At, 0, 0},
  };
  ASSERT_EQ(script.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(script[i].kind, expected[i].kind) << "command " << i;
    EXPECT_EQ(script[i].a, expected[i].a) << "command " << i;
    // Exact on purpose: 298.09999999999985 must give the very double the compiler makes of the
    // same digits, not the nearby 298.1.
    EXPECT_EQ(script[i].ms, expected[i].ms) << "command " << i;
  }
  const platform::PlaySettings settings = startSettings(script);
  EXPECT_EQ(settings.joystickControl, std::optional<bool>(false));
  EXPECT_EQ(settings.soundOn, std::optional<bool>(false));
  // Asks whether the setting is there at all, not whether it is false. A script without a control
  // line leaves it empty, which differs from the false that "control keyboard" gives.
  EXPECT_FALSE(startSettings(parseScript("key Enter\n")).joystickControl);
  EXPECT_EQ(startSettings(parseScript("control joystick\nsound on\n")).soundOn,
            std::optional<bool>(true));
}

// keyName and the parser must be inverses, so each text is named, parsed back from that name and
// compared. The space needs a word for its name, because blanks around a name are dropped.
TEST(ScriptKeys, EveryKeyTextTheGameTakesHasANameThatGivesItBack) {
  std::vector<std::string> texts = {extended(75), extended(77), extended(72), extended(80),
                                    extended(71), extended(79), extended(73), extended(81),
                                    extended(82), extended(83), "\r",         "\x1b",
                                    "\b",         "\t"};
  // The ten function keys, F1 at 59 to F10 at 68.
  for (unsigned char scan = 59; scan <= 68; ++scan) texts.push_back(extended(scan));
  for (char c = ' '; c <= '~'; ++c) texts.push_back(ordinary(c));
  for (const std::string& text : texts) {
    const std::optional<std::string> name = keyName(text);
    ASSERT_TRUE(name) << shown(text);
    EXPECT_EQ(keyOf("key " + *name), text) << "key " << *name;
  }
  // None of these can be written as a key command: an extended code without a name, a control
  // character without one, and a text of two characters. The answer is an empty optional, not an
  // invented name.
  for (const std::string& nameless : {extended(99), ordinary('\x01'), std::string("ab")}) {
    EXPECT_FALSE(keyName(nameless)) << shown(nameless);
  }
}

TEST(ScriptCommands, CommentsAndBlankLinesMakeNoCommands) {
  EXPECT_TRUE(parseScript("").empty());
  EXPECT_TRUE(parseScript("\n\n   \n\t\n").empty());
  EXPECT_TRUE(parseScript("# key Esc\n  #quit\r\n").empty());
}

TEST(ScriptErrors, AMalformedLineIsReportedWithItsNumber) {
  const std::vector<std::string> badLines = {
      "jump 3",          // unknown command
      "Key P",           // commands are lower case
      "key",             // no key name
      "key Lefty",       // unknown key name
      "key é",           // two bytes are not one character
      "type",            // nothing to type
      "stick 10",        // one axis missing
      "stick 10 20 30",  // one too many
      "stick 256 0",     // out of range
      "stick 0 -1",
      "stick x 0",
      "button 2",
      "button",
      "wait",
      "wait soon",
      "wait -5",
      "wait 1.5",
      "wait 99999999999999999999",
      "ticks 3 4",
      "frames ten",
      "shot",
      "dump # nothing but a comment",
      "quit now",
      "at",  // no game time
      "at -1",
      "at 1e3",  // written out, not with an exponent
      "at 12.5.1",
      "at nan",
      "at 1000000000",  // beyond the longest run
      "reads",
      "reads 1.5",
      "reads -2",
      "control",
      "control pad",
      "control keyboard joystick",
      "sound loud",
      "control keyboard",  // only before everything else
  };
  for (const std::string& bad : badLines) {
    // The comment and the blank line count, so the bad line is the fifth: key, comment, blank,
    // wait, then the entry. The good line after it must not change the number reported.
    const std::string text = "key Enter\n# fine so far\n\nwait 10\n" + bad + "\nkey Esc\n";
    try {
      parseScript(text);
      ADD_FAILURE() << "'" << bad << "' was accepted";
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line, 5) << "'" << bad << "': " << e.what();
      // Searching backwards from position 0 can only match at the start, so this tests for a
      // prefix.
      EXPECT_EQ(std::string(e.what()).rfind("script line 5: ", 0), 0u)
          << "'" << bad << "': " << e.what();
    }
  }
}

// The bad argument holds the bytes 0x9c and 0x1b. Every byte of the message must lie between 0x20
// and 0x7e, so neither may reach it raw, whichever command refuses the number.
TEST(ScriptErrors, ABadNumberIsShownPrintably) {
  for (const std::string command : {"wait", "ticks", "frames", "reads", "at", "button"}) {
    try {
      parseScript(command + " 1\x9c\x1b");
      ADD_FAILURE() << command << " accepted";
    } catch (const ScriptError& e) {
      for (unsigned char c : std::string(e.what())) {
        EXPECT_TRUE(c >= 0x20 && c < 0x7f) << command << ": " << e.what();
      }
    }
  }
}

TEST(ScriptErrors, TheFirstBadLineIsTheOneReported) {
  try {
    parseScript("wait 1\r\nwait x\r\nfly\r\n");
    ADD_FAILURE() << "accepted";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line, 2) << e.what();
  }
}

// A recording's last line without its newline is where the writing stopped:
// left out, and said, whatever part of a command it holds. Any other
// script's last line counts with or without its newline.
TEST(ScriptText, ARecordingCutInALineEndsBeforeThatLine) {
  const std::string header =
      "# mopster recording, begun 2026-12-22 09:50:26 UTC\n"
      "# replay: mopster --script FILE (--headless to replay without a window)\n";
  struct Case {
    std::string text;
    // The number of the line left out, or 0 when nothing was cut.
    int cutLine;
    std::size_t commands;
  };
  const std::vector<Case> cases = {
      {header + "reads 1\nkey Enter\nat 525\nreads 1\nke", 7, 4},
      {header + "reads 1\nkey Enter\nat 52", 5, 2},
      {header + "reads 1\nkey Enter\nat 525", 5, 2},  // a whole number, or the start of one
      {header + "reads 1\nkey Enter\n", 0, 2},
      {header + "control joyst", 3, 0},
      {header + "# the game ended by its", 3, 0},
      {header.substr(0, 30), 0, 0},  // inside the first line: nothing to replay either way
      {"key Enter\nkey Esc", 0, 2},
      {"# mine\nwait 500\nkey Esc", 0, 2},
  };
  for (const Case& c : cases) {
    const ScriptText read = readScript(c.text);
    EXPECT_EQ(read.cutLine, c.cutLine) << c.text;
    EXPECT_EQ(read.script.size(), c.commands) << c.text;
  }
  // The cut key is gone and the whole "at 4" before it is now the last command, with its time
  // intact.
  EXPECT_EQ(readScript(header + "at 4\nkey En").script.back().ms, 4);
}

}  // namespace
}  // namespace backends::headless
