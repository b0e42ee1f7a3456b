/*
 * Checks how a browser's key event becomes the key text the game reads, and which events are left
 * to the browser. One table feeds the same event to keyForEvent and browserKeepsKey, so the two
 * answers are checked side by side for plain keys, cursor keys, the keypad, function keys and
 * chords. A second test covers Alt with Enter, which gives the game no key text but is recognised
 * as the full screen chord.
 */
#include "backends/web/browser_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/input.h"

namespace backends::web {
namespace {

// One key event and both answers expected for it. The first five fields stand in the order in
// which KeyEvent is filled below.
struct KeyCase {
  const char* key;
  const char* code;
  bool ctrl, alt, meta;
  // No value means that the event gives the game nothing, which is not the same as an empty text.
  std::optional<std::string> expected;
  // Kept apart from expected because the two can differ: F1 and F10 give the game a key text and
  // still stay with the browser.
  bool browserKeeps;
};

// Turns a key text into its byte values, so that texts with unprintable bytes can be compared and
// read in a failure message. For example "a" becomes "97 ", and a missing key becomes "nothing".
std::string shown(const std::optional<std::string>& key) {
  if (!key) return "nothing";
  std::string out;
  // Reading the bytes as unsigned keeps those above 127 from printing as negative numbers.
  for (unsigned char c : *key) out += std::to_string(c) + " ";
  return out;
}

TEST(BrowserKeys, GiveTheWindowsKeyTexts) {
  const std::optional<std::string> none;
  // The key usually decides and the code helps out: "End" from Numpad1 is the cursor key, while
  // "4" from Numpad4 is a digit. When the key is "Unidentified", the code Space still gives a
  // space. The code does not rescue a character the game has no text for: "é" on Digit2 gives
  // nothing.
  const KeyCase cases[] = {
      {"a", "KeyA", false, false, false, platform::keys::ordinary('a'), false},
      {"A", "KeyA", false, false, false, platform::keys::ordinary('A'), false},
      {" ", "Space", false, false, false, platform::keys::ordinary(' '), false},
      {"Unidentified", "Space", false, false, false, platform::keys::ordinary(' '), false},
      {"#", "Digit3", false, false, false, platform::keys::ordinary('#'), false},
      {"~", "Backquote", false, false, false, platform::keys::ordinary('~'), false},
      {"Enter", "Enter", false, false, false, platform::keys::ordinary(platform::keys::kEnter),
       false},
      {"Enter", "NumpadEnter", false, false, false,
       platform::keys::ordinary(platform::keys::kEnter), false},
      {"Escape", "Escape", false, false, false, platform::keys::ordinary(platform::keys::kEsc),
       false},
      {"Backspace", "Backspace", false, false, false,
       platform::keys::ordinary(platform::keys::kBackspace), false},
      {"Tab", "Tab", false, false, false, platform::keys::ordinary(platform::keys::kTab), false},
      {"ArrowLeft", "ArrowLeft", false, false, false,
       platform::keys::extended(platform::keys::kLeft), false},
      {"ArrowRight", "ArrowRight", false, false, false,
       platform::keys::extended(platform::keys::kRight), false},
      {"ArrowUp", "ArrowUp", false, false, false, platform::keys::extended(platform::keys::kUp),
       false},
      {"ArrowDown", "ArrowDown", false, false, false,
       platform::keys::extended(platform::keys::kDown), false},
      {"End", "End", false, false, false, platform::keys::extended(platform::keys::kEnd), false},
      {"PageDown", "PageDown", false, false, false, platform::keys::extended(platform::keys::kPgDn),
       false},
      {"Home", "Home", false, false, false, platform::keys::extended(platform::keys::kHome), false},
      {"PageUp", "PageUp", false, false, false, platform::keys::extended(platform::keys::kPgUp),
       false},
      {"Insert", "Insert", false, false, false, platform::keys::extended(platform::keys::kIns),
       false},
      {"Delete", "Delete", false, false, false, platform::keys::extended(platform::keys::kDel),
       false},
      // The keypad with Num Lock off is a second cursor block; with it on, digits.
      {"End", "Numpad1", false, false, false, platform::keys::extended(platform::keys::kEnd),
       false},
      {"ArrowLeft", "Numpad4", false, false, false, platform::keys::extended(platform::keys::kLeft),
       false},
      {"4", "Numpad4", false, false, false, platform::keys::ordinary('4'), false},
      {"F1", "F1", false, false, false, platform::keys::extended(platform::keys::kF1), true},
      {"F10", "F10", false, false, false, platform::keys::extended(platform::keys::kF1 + 9), true},
      {"F11", "F11", false, false, false, none, true},
      {"F12", "F12", false, false, false, none, true},
      {"Shift", "ShiftLeft", false, false, false, none, true},
      {"Dead", "BracketLeft", false, false, false, none, true},
      {"é", "Digit2", false, false, false, none, true},
      // Chords belong to the browser; AltGr (Ctrl with Alt) still types.
      {"r", "KeyR", true, false, false, none, true},
      {"c", "KeyC", false, false, true, none, true},
      {"f", "KeyF", false, true, false, none, true},
      {"@", "KeyQ", true, true, false, platform::keys::ordinary('@'), false},
      {"ArrowLeft", "ArrowLeft", false, true, false, none, true},
      {"Enter", "Enter", false, true, false, none, true},
  };
  for (const KeyCase& c : cases) {
    const KeyEvent e{c.key, c.code, c.ctrl, c.alt, c.meta};
    // Both sides go through shown, so a missing key on one side fails against any text on the
    // other.
    EXPECT_EQ(shown(keyForEvent(e)), shown(c.expected))
        << c.key << " " << c.code << " ctrl " << c.ctrl << " alt " << c.alt << " meta " << c.meta;
    EXPECT_EQ(browserKeepsKey(e), c.browserKeeps) << c.key << " " << c.code;
  }
}

TEST(BrowserKeys, AltEnterAloneIsTheFullScreenChord) {
  // The braces fill key, code, ctrl, alt and meta in that order, so the second flag is Alt.
  EXPECT_TRUE(isFullscreenChord({"Enter", "Enter", false, true, false}));
  EXPECT_TRUE(isFullscreenChord({"Enter", "NumpadEnter", false, true, false}));
  EXPECT_FALSE(isFullscreenChord({"Enter", "Enter", false, false, false}));
  // Ctrl together with Alt is how AltGr arrives, so this press does not count as the chord.
  EXPECT_FALSE(isFullscreenChord({"Enter", "Enter", true, true, false}));
  EXPECT_FALSE(isFullscreenChord({"a", "KeyA", false, true, false}));
}

}  // namespace
}  // namespace backends::web
