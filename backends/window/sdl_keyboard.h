#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/window/key_map.h"
#include "platform/input.h"

// The PC keyboard as the game polls it, from SDL's key and text events.
// Printable characters come from text input, so Shift, Caps Lock and the
// keyboard layout work as the player expects; the keys that type no
// character come from key presses.
namespace backends::window {

// The key text of a key press that types no character: Enter, Esc,
// Backspace and Tab as themselves, the cursor block and F1..F10 as a NUL and
// the PC scan code. Nothing for other keys, or with Ctrl or Alt held.
std::optional<std::string> keyForPress(SDL_Scancode scancode, Uint16 mod);

// The keys a text event types: each printable ASCII character 32..126 in
// turn; other characters have no PC key.
std::vector<std::string> keysForText(std::string_view utf8);

// True when Ctrl or Alt (but not AltGr, which types characters) is held.
bool isCommandChord(Uint16 mod);

// Feeds the type-ahead buffer from a stream of events.
class KeyboardReader {
 public:
  // Returns true when the event was a key or text event.
  bool handle(const SDL_Event& event, platform::KeyBuffer& keys);
  // Keys the player added; each types its game key instead of its own.
  void setExtraKeys(std::vector<ExtraKey> keys) { extra_ = std::move(keys); }
  // The text a key press may still send is not a key of the game's (the key
  // that ends a pause).
  void dropTextOf(const SDL_Keysym& key);

 private:
  // A Ctrl or Alt chord may still type a character on some systems; that
  // text is not a key of the game's.
  bool dropNextText_ = false;
  std::vector<ExtraKey> extra_;
};

}  // namespace backends::window
