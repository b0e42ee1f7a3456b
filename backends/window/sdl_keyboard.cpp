/*
 * Turns SDL key presses and typed text into keys for the game's buffer. Enter, Esc, function and
 * cursor keys are pushed on the press, through keyForPress; printable characters wait for the text
 * event, so SDL settles layout and Shift. dropNextText_ joins the two: a press sets or clears it,
 * and a text event that finds it set is swallowed, so one press does not count twice.
 */
#include "backends/window/sdl_keyboard.h"

namespace backends::window {

namespace {

std::optional<std::string> navigationKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_UP:
      return platform::keys::extended(platform::keys::kUp);
    case SDL_SCANCODE_DOWN:
      return platform::keys::extended(platform::keys::kDown);
    case SDL_SCANCODE_LEFT:
      return platform::keys::extended(platform::keys::kLeft);
    case SDL_SCANCODE_RIGHT:
      return platform::keys::extended(platform::keys::kRight);
    case SDL_SCANCODE_HOME:
      return platform::keys::extended(platform::keys::kHome);
    case SDL_SCANCODE_END:
      return platform::keys::extended(platform::keys::kEnd);
    case SDL_SCANCODE_PAGEUP:
      return platform::keys::extended(platform::keys::kPgUp);
    case SDL_SCANCODE_PAGEDOWN:
      return platform::keys::extended(platform::keys::kPgDn);
    case SDL_SCANCODE_INSERT:
      return platform::keys::extended(platform::keys::kIns);
    case SDL_SCANCODE_DELETE:
      return platform::keys::extended(platform::keys::kDel);
    default:
      return std::nullopt;
  }
}

// With Num Lock off the keypad is a second cursor block, as on the PC.
std::optional<std::string> keypadNavigationKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_8:
      return platform::keys::extended(platform::keys::kUp);
    case SDL_SCANCODE_KP_2:
      return platform::keys::extended(platform::keys::kDown);
    case SDL_SCANCODE_KP_4:
      return platform::keys::extended(platform::keys::kLeft);
    case SDL_SCANCODE_KP_6:
      return platform::keys::extended(platform::keys::kRight);
    case SDL_SCANCODE_KP_7:
      return platform::keys::extended(platform::keys::kHome);
    case SDL_SCANCODE_KP_1:
      return platform::keys::extended(platform::keys::kEnd);
    case SDL_SCANCODE_KP_9:
      return platform::keys::extended(platform::keys::kPgUp);
    case SDL_SCANCODE_KP_3:
      return platform::keys::extended(platform::keys::kPgDn);
    case SDL_SCANCODE_KP_0:
      return platform::keys::extended(platform::keys::kIns);
    case SDL_SCANCODE_KP_PERIOD:
      return platform::keys::extended(platform::keys::kDel);
    default:
      return std::nullopt;
  }
}

}  // namespace

// Ctrl or Alt makes a press a command that types nothing. Left Ctrl with right Alt is let through,
// so characters typed with AltGr arrive; right Alt alone still counts as a command.
bool isCommandChord(Uint16 mod) {
  // Windows reports AltGr as left Ctrl with right Alt.
  bool altGr = (mod & KMOD_RALT) && (mod & KMOD_LCTRL);
  return !altGr && (mod & (KMOD_CTRL | KMOD_ALT)) != 0;
}

std::optional<std::string> keyForPress(SDL_Scancode scancode, Uint16 mod) {
  if (isCommandChord(mod)) return std::nullopt;
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return platform::keys::ordinary(platform::keys::kEnter);
    case SDL_SCANCODE_ESCAPE:
      return platform::keys::ordinary(platform::keys::kEsc);
    case SDL_SCANCODE_BACKSPACE:
      return platform::keys::ordinary(platform::keys::kBackspace);
    case SDL_SCANCODE_TAB:
      return platform::keys::ordinary(platform::keys::kTab);
    default:
      break;
  }
  // The scancodes run in sequence, so F3 gives kF1 + 2. F11 and F12 fall outside and give no key.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    return platform::keys::extended(
        static_cast<unsigned char>(platform::keys::kF1 + (scancode - SDL_SCANCODE_F1)));
  }
  if (auto key = navigationKey(scancode)) return key;
  // With Num Lock on, the keypad's digits come as text; a key from here as well would double them.
  if (!(mod & KMOD_NUM)) return keypadNavigationKey(scancode);
  return std::nullopt;
}

std::vector<std::string> keysForText(std::string_view utf8) {
  std::vector<std::string> out;
  for (char c : utf8) {
    auto byte = static_cast<unsigned char>(c);
    // Only printable ASCII passes. Every byte of a longer UTF-8 character is 128 or more, so "aé"
    // gives just the key for a.
    if (byte >= 32 && byte <= 126) out.push_back(platform::keys::ordinary(c));
  }
  return out;
}

void KeyboardReader::dropTextOf(const SDL_Keysym& key) {
  // Only a key that types a character sends text after its press.
  const SDL_Keycode code = SDL_GetKeyFromScancode(key.scancode);
  // SDL's key codes for the keypad lie far above 127, so the test on code misses them and the
  // scancode range is used.
  const bool keypadDigit = key.scancode >= SDL_SCANCODE_KP_DIVIDE &&
                           key.scancode <= SDL_SCANCODE_KP_PERIOD && (key.mod & KMOD_NUM);
  dropNextText_ = (code >= 32 && code < 127) || keypadDigit;
}

bool KeyboardReader::handle(const SDL_Event& event, platform::KeyBuffer& buffer) {
  if (event.type == SDL_KEYDOWN) {
    const SDL_Keysym& k = event.key.keysym;
    // Set afresh on each press, so a drop left over from an earlier key cannot eat this one's
    // text.
    dropNextText_ = isCommandChord(k.mod);
    if (!dropNextText_) {
      // Extra keys come before the built-in ones, so a binding replaces the key's usual meaning;
      // the first match wins. Its own text is dropped, or a bound letter would type itself too.
      for (const ExtraKey& x : extra_) {
        if (x.scancode != k.scancode) continue;
        buffer.push(x.keyText);
        dropTextOf(k);
        return true;
      }
    }
    // The press counts as handled even when it gives no key: a letter's character follows as text.
    if (auto key = keyForPress(k.scancode, k.mod)) buffer.push(*key);
    return true;
  }
  if (event.type == SDL_TEXTINPUT) {
    if (dropNextText_) {
      dropNextText_ = false;
      return true;
    }
    for (auto& key : keysForText(event.text.text)) buffer.push(key);
    return true;
  }
  return false;
}

}  // namespace backends::window
