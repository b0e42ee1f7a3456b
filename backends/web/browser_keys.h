#pragma once

#include <optional>
#include <string>
#include <string_view>

// The PC keyboard as the game polls it, from the browser's key events: the
// same key texts as the window gives. Pure, so it is tested without a
// browser.
namespace backends::web {

struct KeyEvent {
  std::string_view key;   // KeyboardEvent.key: "a", "A", " ", "ArrowLeft", "Enter"
  std::string_view code;  // KeyboardEvent.code: "KeyA", "Numpad4", "Space"
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// The key text a key press gives: a printable ASCII character as typed
// (Shift, Caps Lock and the layout already applied by the browser), Enter,
// Esc, Backspace and Tab as themselves, the cursor block (and the keypad
// with Num Lock off) and F1..F10 as a NUL and the PC scan code. Nothing for
// other keys, or for a Ctrl, Alt or Meta chord (AltGr, seen as Ctrl with
// Alt, still types its character).
std::optional<std::string> keyForEvent(const KeyEvent& event);

// Whether the browser should leave the press alone: true for keys the game
// does not take, and for F1..F10, which the browser keeps as well.
bool browserKeepsKey(const KeyEvent& event);

// Alt+Enter: full screen on and off, as in the window.
bool isFullscreenChord(const KeyEvent& event);
// Pause, or Ctrl+P (not Ctrl+Alt+P, which is AltGr+P on many keyboards).
bool isPauseKey(const KeyEvent& event);
// F12 saves a screenshot.
bool isScreenshotKey(const KeyEvent& event);
// Shift, Ctrl, Alt, the system keys and the locks only change other keys.
bool isModifierKey(const KeyEvent& event);

}  // namespace backends::web
