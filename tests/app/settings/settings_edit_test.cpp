/*
 * Runs the settings editor on whole file texts. Each row of the table is parsed, changed through
 * its settings, edited and compared byte for byte with the text expected; the edited text is then
 * parsed again to show that it yields the changed settings. A second test uses texts that differ
 * from what the settings before the change say, as when the file was altered in between.
 */
#include "app/settings/settings_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/settings/ini_lines.h"
#include "app/settings/settings_file.h"
#include "app/settings/settings_reading.h"

namespace app::settings {
namespace {

using namespace std::string_view_literals;

// Bindings in any order and names in any case, as the game uses them.
std::vector<KeyBinding> sorted(std::vector<KeyBinding> keys) {
  // Replaces each name by its keyIndex form first, so that order and comparison do not depend on
  // how the file spells it. The list is a copy; the caller's stays as it was.
  for (KeyBinding& b : keys) b.physicalKey = keyIndex(b.physicalKey);
  std::sort(keys.begin(), keys.end(),
            [](const KeyBinding& a, const KeyBinding& b) { return a.physicalKey < b.physicalKey; });
  return keys;
}

Settings comparable(Settings s) {
  s.keys = sorted(std::move(s.keys));
  return s;
}

// Takes the number that follows the word line in each problem; 6 is the length of that word with
// its two blanks. A problem without a line number gives -1, which matches no row of the table.
std::vector<int> badLineNumbers(const ReadResult& r) {
  std::vector<int> numbers;
  for (const std::string& said : r.problems) {
    const auto at = said.find(" line ");
    numbers.push_back(at == std::string::npos ? -1 : std::stoi(said.substr(at + 6)));
  }
  return numbers;
}

// Exactly kLongestLine characters: the part up to the semicolon has 12 and dashes fill the rest.
// Turning on into off would need one more, so this line cannot be edited in place.
const std::string kLongSoundLine = "sound = on ;" + std::string(kLongestLine - 12, '-');

struct EditCase {
  const char* name;
  std::string text;
  // Works on the settings parsed from the text, so a row states just the difference and may rely
  // on bindings already read.
  std::function<void(Settings&)> change;
  std::string expected;
  std::vector<int> badLines;  // of the text as given
};

// A key that has a good line is changed in the last good one, and the rest of that line is kept. A
// setting without one goes into the last section of its name, behind the last setting or junk line
// but ahead of trailing blanks and comments; a missing section is added at the end. New lines take
// over the file's line ends, and a file without a final line end stays without one. A line above
// the first section header does not count as a setting, so the last row gets a new one under
// [game].
const EditCase kEdits[] = {
    {"comments, blanks and a comment after the value",
     "# mine, by hand\n\n[game]\n# quiet at night\nsound = on   ; always\n\ncontrol = auto\n",
     [](Settings& s) { s.soundOn = false; },
     "# mine, by hand\n\n[game]\n# quiet at night\nsound = off   ; always\n\ncontrol = auto\n",
     {}},
    {"unknown keys and sections stay",
     "[game]\nlives = 9\nsound = on\n[extras]\nfoo = bar\n[window]\nscaling = sharp\n",
     [](Settings& s) { s.scaling = Scaling::Integer; },
     "[game]\nlives = 9\nsound = on\n[extras]\nfoo = bar\n[window]\nscaling = integer\n",
     {2, 5}},
    {"of a key given twice the one that counts changes",
     "[game]\nsound = off\nsound = on\n",
     [](Settings& s) { s.soundOn = false; },
     "[game]\nsound = off\nsound = off\n",
     {}},
    {"a good line before a bad one for the same key is the one that counts",
     "[game]\nsound = off\nsound = loud\n",
     [](Settings& s) { s.soundOn = true; },
     "[game]\nsound = on\nsound = loud\n",
     {3}},
    {"of a section given twice, a new setting goes to the last",
     "[game]\nsound = on\n\n[window]\nfullscreen = no\n\n[game]\ncontrol = auto\n\n",
     [](Settings& s) { s.volume = 40; },
     "[game]\nsound = on\n\n[window]\nfullscreen = no\n\n[game]\ncontrol = auto\nvolume = 40\n\n",
     {}},
    {"bad lines stay, and a value that was bad is added after them",
     "[game]\ncontrol = mouse\nthis is junk\n\n# window next\n[window]\nwidth = huge\n",
     [](Settings& s) { s.control = Control::Keyboard; },
     "[game]\ncontrol = mouse\nthis is junk\ncontrol = keyboard\n\n# window next\n[window]\n"
     "width = huge\n",
     {2, 3, 7}},
    {"Windows line ends, and a new line with one",
     "[game]\r\nsound = on\r\n[window]\r\n",
     [](Settings& s) { s.volume = 50; },
     "[game]\r\nsound = on\r\nvolume = 50\r\n[window]\r\n",
     {}},
    {"no line end at the end: a value changed",
     "[game]\nsound = on",
     [](Settings& s) { s.soundOn = false; },
     "[game]\nsound = off",
     {}},
    {"no line end at the end: a value added",
     "[game]\nsound = on",
     [](Settings& s) { s.control = Control::Joystick; },
     "[game]\nsound = on\ncontrol = joystick",
     {}},
    {"no line end at the end: a section added",
     "[game]\r\nsound = on",
     [](Settings& s) { s.palette = Palette::Green; },
     "[game]\r\nsound = on\r\n\r\n[window]\r\npalette = green",
     {}},
    {"a byte order mark stays",
     "\xEF\xBB\xBF[window]\nscaling = sharp\n",
     [](Settings& s) { s.scaling = Scaling::Nearest; },
     "\xEF\xBB\xBF[window]\nscaling = nearest\n",
     {}},
    {"only unknown sections: a missing section goes at the end",
     "[colours]\nsky = blue\n",
     [](Settings& s) { s.screenshot = ScreenshotShape::Raw; },
     "[colours]\nsky = blue\n\n[window]\nscreenshot = raw\n",
     {2}},
    {"an empty file", "", [](Settings& s) { s.soundOn = false; }, "[game]\nsound = off\n", {}},
    {"a file of blank lines",
     "\n\n",
     [](Settings& s) { s.soundOn = false; },
     "\n\n[game]\nsound = off\n",
     {}},
    {"case, blanks and a colon stay as written",
     "[WINDOW]\n  Scaling :Sharp  ; crisp\n",
     [](Settings& s) { s.scaling = Scaling::Nearest; },
     "[WINDOW]\n  Scaling :nearest  ; crisp\n",
     {}},
    {"back to the default is written, not dropped",
     "[game]\nsound = 0\n",
     [](Settings& s) { s.soundOn = true; },
     "[game]\nsound = on\n",
     {}},
    {"one side of the size there, the other added",
     "[window]\nwidth = 800\n",
     [](Settings& s) {
       // One setting covers two lines: width is rewritten where it stands and height is added
       // behind it.
       s.windowSize = WindowSize{1024, 768};
     },
     "[window]\nwidth = 1024\nheight = 768\n",
     {}},
    {"a value too long for its line: the new line comes after and counts",
     "[game]\n" + kLongSoundLine + "\n",
     [](Settings& s) { s.soundOn = false; },
     "[game]\n" + kLongSoundLine + "\nsound = off\n",
     {}},
    {"a volume off the steps is not written",
     "[game]\nvolume = 30\n",
     [](Settings& s) { s.volume = 55; },
     "[game]\nvolume = 30\n",
     {}},
    {"a key added goes after the last binding",
     "[keys]\nW = Up\n\n# the end\n",
     [](Settings& s) {
       s.keys.push_back({"A", GameKey::Left});
     },
     "[keys]\nW = Up\nA = Left\n\n# the end\n",
     {}},
    {"a key added, with no [keys] yet",
     "[game]\nsound = on\n",
     [](Settings& s) {
       // The file's word for GameKey::Space is Jump, and a new line is written with that word.
       s.keys.push_back({"Q", GameKey::Space});
     },
     "[game]\nsound = on\n\n[keys]\nQ = Jump\n",
     {}},
    {"Q = Jump stays as written when another key changes",
     "[keys]\nQ = Jump\nw = Up\n",
     [](Settings& s) {
       // Index 1 is the binding written as w. The key is found whatever its case, so the line
       // keeps its small w and just the value changes.
       s.keys[1] = {"W", GameKey::Down};
     },
     "[keys]\nQ = Jump\nw = Down\n",
     {}},
    {"a key rebound changes its value only",
     "[keys]\nQ = Jump ; my jump\n",
     [](Settings& s) { s.keys[0].key = GameKey::Up; },
     "[keys]\nQ = Up ; my jump\n",
     {}},
    {"a key removed takes all its good lines, not its bad ones",
     "[keys]\nW = Up\n# arrows\nS = Down\ns = PgDn\nS = Fire\n",
     [](Settings& s) {
       // S has two good lines, Down and then PgDn. Both must go: without the second, the first
       // would count again. The line with Fire was not understood, so it is left.
       s.keys = {{"W", GameKey::Up}};
     },
     "[keys]\nW = Up\n# arrows\nS = Fire\n",
     {6}},
    {"a key name the file cannot hold (SDL's name of the = key) is not written",
     "[keys]\nW = Up\n",
     [](Settings& s) {
       // The equals sign separates name and value in the file, so a key of that name has no line
       // that could be read back.
       s.keys.push_back({"=", GameKey::Left});
     },
     "[keys]\nW = Up\n",
     {}},
    {"a setting before any section stays there",
     "sound = off\n[game]\n",
     [](Settings& s) { s.soundOn = false; },
     "sound = off\n[game]\nsound = off\n",
     {1}},
};

TEST(SettingsEdit, AChangeRewritesOnlyItsValue) {
  for (const EditCase& c : kEdits) {
    // The name f.ini serves as the file's name for the parser; no such file is opened.
    const ReadResult given = parseSettings(c.text, "f.ini");
    EXPECT_EQ(badLineNumbers(given), c.badLines)
        << c.name << ": " << testing::PrintToString(given.problems);
    Settings after = given.settings;
    c.change(after);
    // What gets written is the difference between the two settings, applied to the text; a value
    // that is equal in both causes no edit.
    const std::string edited = editedSettingsText(c.text, given.settings, after);
    EXPECT_EQ(edited, c.expected) << c.name;
    const ReadResult back = parseSettings(edited, "f.ini");
    // An edit may neither lose a line that was not understood nor add a new one.
    EXPECT_EQ(back.problems.size(), given.problems.size()) << c.name << ": the bad lines stay";
    // What the file should read back as: the changed settings without the parts it cannot hold.
    // Volume 55 falls back to the 30 already there, and a binding for which bindingLine gives
    // nothing is dropped. Without this the rows about such values could not pass.
    Settings holdable = after;
    if (holdable.volume % kVolumeStep != 0) holdable.volume = given.settings.volume;
    std::erase_if(holdable.keys, [](const KeyBinding& b) { return !bindingLine(b); });
    // Compared in sorted form, since the edited file may list or spell the keys differently from
    // the settings in memory.
    EXPECT_EQ(comparable(back.settings), comparable(holdable)) << c.name << ":\n" << edited;
  }
}

// A change is from what the game last read or wrote: what the player wrote in
// the file meanwhile stays, and a change the file already has is no edit.
TEST(SettingsEdit, WhatThePlayerChangedMeanwhileStays) {
  Settings before;
  Settings after = before;
  // Sound is the one difference between the two settings, so the scaling line in the text below is
  // not touched.
  after.soundOn = false;
  EXPECT_EQ(editedSettingsText("[game]\nsound = on\n[window]\nscaling = integer\n", before, after),
            "[game]\nsound = off\n[window]\nscaling = integer\n");
  // The text already says no, which means off, so the player's own word stays and is not
  // rewritten.
  EXPECT_EQ(editedSettingsText("[game]\nsound = no\n", before, after), "[game]\nsound = no\n");
  after = before;
  after.keys = {{"Q", GameKey::Up}};
  // The binding wanted is there already, with a small q. W is absent from the new keys, but the
  // change did not remove it, so the player's line stays.
  EXPECT_EQ(editedSettingsText("[keys]\nq = Up\nW = Down\n", before, after),
            "[keys]\nq = Up\nW = Down\n");
}

}  // namespace
}  // namespace app::settings
