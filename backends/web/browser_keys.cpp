/*
 * Sorts browser key presses into game keys, page commands and bare modifiers. keyForEvent does the
 * main work, and browserKeepsKey builds on its answer. The other tests look at the event alone, so
 * the caller decides in which order to ask them.
 */
#include "backends/web/browser_keys.h"

#include <array>
#include <utility>

#include "platform/input.h"

namespace backends::web {

namespace {

struct Named {
  std::string_view name;
  unsigned char scan;
};

// Function keys have consecutive scan codes, so F10 is kF1 + 9. F11 and F12 are not listed and
// give no key.
constexpr std::array<Named, 20> kExtended{{
    {"ArrowUp", platform::keys::kUp},     {"ArrowDown", platform::keys::kDown},
    {"ArrowLeft", platform::keys::kLeft}, {"ArrowRight", platform::keys::kRight},
    {"Home", platform::keys::kHome},      {"End", platform::keys::kEnd},
    {"PageUp", platform::keys::kPgUp},    {"PageDown", platform::keys::kPgDn},
    {"Insert", platform::keys::kIns},     {"Delete", platform::keys::kDel},
    {"F1", platform::keys::kF1},          {"F2", platform::keys::kF1 + 1},
    {"F3", platform::keys::kF1 + 2},      {"F4", platform::keys::kF1 + 3},
    {"F5", platform::keys::kF1 + 4},      {"F6", platform::keys::kF1 + 5},
    {"F7", platform::keys::kF1 + 6},      {"F8", platform::keys::kF1 + 7},
    {"F9", platform::keys::kF1 + 8},      {"F10", platform::keys::kF1 + 9},
}};

constexpr std::array<std::pair<std::string_view, char>, 4> kOrdinary{{
    {"Enter", platform::keys::kEnter},
    {"Escape", platform::keys::kEsc},
    {"Backspace", platform::keys::kBackspace},
    {"Tab", platform::keys::kTab},
}};

bool isAltGr(const KeyEvent& e) {
  return e.ctrl && e.alt && !e.meta;
}

bool isChord(const KeyEvent& e) {
  return e.meta || e.ctrl || e.alt;
}

// Only the first digit is tested, which is enough for F10 too; a typed "F" is too short to match.
bool isFunctionKey(std::string_view key) {
  return key.size() >= 2 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9';
}

}  // namespace

std::optional<std::string> keyForEvent(const KeyEvent& e) {
  std::string_view key = e.key;
  // A key the layout cannot name still has its place on the keyboard.
  if ((key.empty() || key == "Unidentified") && e.code == "Space") key = " ";
  if (key.size() == 1) {
    auto c = static_cast<unsigned char>(key[0]);
    // Only printable ASCII goes on. An accented letter, two bytes in UTF-8, skips this branch and
    // matches no table.
    if (c < 32 || c > 126) return std::nullopt;
    // Ctrl+C gives nothing, but an "@" typed with Ctrl and Alt down passes as AltGr.
    if (isChord(e) && !isAltGr(e)) return std::nullopt;
    return platform::keys::ordinary(key[0]);
  }
  // Named keys have no AltGr exception: Ctrl+Alt+Enter gives nothing.
  if (isChord(e)) return std::nullopt;
  for (const auto& [name, value] : kOrdinary) {
    if (key == name) return platform::keys::ordinary(value);
  }
  for (const auto& named : kExtended) {
    if (key == named.name) return platform::keys::extended(named.scan);
  }
  return std::nullopt;
}

bool browserKeepsKey(const KeyEvent& e) {
  return !keyForEvent(e) || isFunctionKey(e.key);
}

// keyForEvent gives nothing for this chord, so it never reaches the game as a plain Enter.
bool isFullscreenChord(const KeyEvent& e) {
  return e.alt && !e.ctrl && !e.meta && e.key == "Enter";
}

bool isPauseKey(const KeyEvent& e) {
  return e.code == "Pause" || (e.code == "KeyP" && e.ctrl && !e.alt);
}

bool isScreenshotKey(const KeyEvent& e) {
  return e.code == "F12";
}

bool isModifierKey(const KeyEvent& e) {
  constexpr std::array<std::string_view, 11> kModifiers{
      "ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft", "AltRight",
      "MetaLeft",  "MetaRight",  "CapsLock",    "NumLock",      "AltGraph"};
  for (const auto m : kModifiers) {
    if (e.code == m) return true;
  }
  // A press whose code is missing or unlisted is still known by its key; the locks are matched by
  // code alone.
  return e.key == "Shift" || e.key == "Control" || e.key == "Alt" || e.key == "Meta" ||
         e.key == "AltGraph";
}

}  // namespace backends::web
