/*
 * Checks the table that turns browser key codes into the key names used in settings, and the extra
 * key bindings built on it. The names must be ones SDL knows, since the window finds its keys by
 * them. The first test runs a full list of codes through physicalKeyName, SDL and pageKnowsKey;
 * the second builds bindings from names with pageExtraKeys and then looks them up by code with
 * extraKeyText.
 */
#include "backends/web/page_key_names.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "backends/window/game_key_text.h"

namespace backends::web {
namespace {

// Every browser key code the page names, as the browser spells it.
std::set<std::string> namedCodes() {
  // A set, so a code listed twice by mistake is still tried once and cannot look like two codes
  // sharing a key.
  std::set<std::string> codes;
  for (char c = 'A'; c <= 'Z'; ++c) codes.insert(std::string("Key") + c);
  for (char c = '0'; c <= '9'; ++c) {
    // The digit row and the keypad have separate codes, and must lead to separate SDL keys.
    codes.insert(std::string("Digit") + c);
    codes.insert(std::string("Numpad") + c);
  }
  for (int f = 1; f <= 12; ++f) codes.insert("F" + std::to_string(f));
  for (const char* code : {"Enter",          "Escape",
                           "Backspace",      "Tab",
                           "Space",          "Minus",
                           "Equal",          "BracketLeft",
                           "BracketRight",   "Backslash",
                           "Semicolon",      "Quote",
                           "Backquote",      "Comma",
                           "Period",         "Slash",
                           "CapsLock",       "ScrollLock",
                           "NumLock",        "PrintScreen",
                           "Pause",          "Insert",
                           "Home",           "PageUp",
                           "Delete",         "End",
                           "PageDown",       "ArrowRight",
                           "ArrowLeft",      "ArrowDown",
                           "ArrowUp",        "NumpadDivide",
                           "NumpadMultiply", "NumpadSubtract",
                           "NumpadAdd",      "NumpadEnter",
                           "NumpadDecimal",  "ControlLeft",
                           "ShiftLeft",      "AltLeft",
                           "MetaLeft",       "ControlRight",
                           "ShiftRight",     "AltRight",
                           "MetaRight"})
    codes.insert(code);
  return codes;
}

// The names are the window's: SDL finds a key by each, a different key for
// each code, and names it back the same way.
TEST(PageKeyNames, AreTheNamesTheWindowKnowsEachKeyBy) {
  // Holds the SDL keys met so far, to catch two codes that lead to the same one.
  std::set<int> scancodes;
  for (const std::string& code : namedCodes()) {
    const auto name = physicalKeyName(code);
    // Ends the test here when there is no name, because the lines below dereference it.
    ASSERT_TRUE(name) << code << " has no name";
    // SDL takes a NUL-terminated C string, which the std::string copy provides; the temporary
    // lives until the call has returned.
    const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(*name).c_str());
    EXPECT_NE(scancode, SDL_SCANCODE_UNKNOWN)
        << code << " -> " << *name << ": SDL knows no such key";
    // insert reports false in second when the key is already in the set, which means an earlier
    // code had a name for the same key.
    EXPECT_TRUE(scancodes.insert(scancode).second) << code << " -> " << *name << ": named twice";
    EXPECT_TRUE(pageKnowsKey(*name)) << *name;
  }
  EXPECT_EQ(physicalKeyName("KeyW"), "W");
  EXPECT_EQ(physicalKeyName("Numpad8"), "Keypad 8");
  EXPECT_EQ(physicalKeyName("Enter"), "Return");
  // Near misses must fail too: the match is on the whole code and minds case, so "Keya" and
  // "KeyAA" are not KeyA, and "Digit10" is not Digit1.
  for (const char* unknown : {"", "Key", "KeyAA", "Keya", "Digit10", "Fn", "IntlRo", "F13"})
    EXPECT_FALSE(physicalKeyName(unknown)) << unknown;
  // A name may be a real key elsewhere and still be refused, as F13 is, when no code of the page
  // leads to it.
  for (const char* unknown : {"", "Keypad", "Keypad 10", "Joystick", "F13", "Left Hyper"})
    EXPECT_FALSE(pageKnowsKey(unknown)) << unknown;
}

// A binding matches its key without case, as the settings file's names do;
// a name the page cannot see is left out.
TEST(PageKeyNames, ExtraKeysGiveTheGamesKeyTexts) {
  using app::settings::GameKey;
  const auto keys = pageExtraKeys({{"w", GameKey::Up},
                                   {"KEYPAD 4", GameKey::Left},
                                   {"Right Shift", GameKey::Space},
                                   {"Joystick Fire", GameKey::Space}});
  // Four bindings go in and three come out: "Joystick Fire" is dropped without spoiling the
  // others.
  ASSERT_EQ(keys.size(), 3u);
  // Bindings are made by key name but looked up by browser code, so "w" answers to KeyW and
  // "KEYPAD 4" to Numpad4.
  EXPECT_EQ(extraKeyText(keys, "KeyW"), backends::window::keyText(GameKey::Up));
  EXPECT_EQ(extraKeyText(keys, "Numpad4"), backends::window::keyText(GameKey::Left));
  EXPECT_EQ(extraKeyText(keys, "ShiftRight"), backends::window::keyText(GameKey::Space));
  // Left and right modifiers are separate keys, so a binding for Right Shift says nothing about
  // the left one.
  EXPECT_FALSE(extraKeyText(keys, "ShiftLeft"));
  EXPECT_FALSE(extraKeyText(keys, "KeyS"));
  EXPECT_FALSE(extraKeyText(keys, "Unidentified"));
}

}  // namespace
}  // namespace backends::web
