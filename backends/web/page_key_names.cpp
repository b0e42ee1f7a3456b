/*
 * Translates browser key codes into the window's key names and finds the extra key bound to a
 * code. physicalKeyName tries the one-character patterns first, then the tables. pageExtraKeys
 * keeps the bindings whose names pageKnowsKey accepts, and extraKeyText later takes a pressed code
 * through physicalKeyName to search that list. The key names returned are views of constant text,
 * so they stay valid after the code they came from is gone.
 */
#include "backends/web/page_key_names.h"

#include <array>
#include <utility>

#include "backends/window/game_key_text.h"

namespace backends::web {

namespace {

using Named = std::pair<std::string_view, std::string_view>;

// The keys whose code is not their name with "Key", "Digit" or "Numpad" in front.
constexpr std::array<Named, 45> kNamed{{
    {"Enter", "Return"},
    {"Escape", "Escape"},
    {"Backspace", "Backspace"},
    {"Tab", "Tab"},
    {"Space", "Space"},
    {"Minus", "-"},
    {"Equal", "="},
    {"BracketLeft", "["},
    {"BracketRight", "]"},
    {"Backslash", "\\"},
    {"Semicolon", ";"},
    {"Quote", "'"},
    {"Backquote", "`"},
    {"Comma", ","},
    {"Period", "."},
    {"Slash", "/"},
    {"CapsLock", "CapsLock"},
    {"ScrollLock", "ScrollLock"},
    {"NumLock", "Numlock"},
    {"PrintScreen", "PrintScreen"},
    {"Pause", "Pause"},
    {"Insert", "Insert"},
    {"Home", "Home"},
    {"PageUp", "PageUp"},
    {"Delete", "Delete"},
    {"End", "End"},
    {"PageDown", "PageDown"},
    {"ArrowRight", "Right"},
    {"ArrowLeft", "Left"},
    {"ArrowDown", "Down"},
    {"ArrowUp", "Up"},
    {"NumpadDivide", "Keypad /"},
    {"NumpadMultiply", "Keypad *"},
    {"NumpadSubtract", "Keypad -"},
    {"NumpadAdd", "Keypad +"},
    {"NumpadEnter", "Keypad Enter"},
    {"NumpadDecimal", "Keypad ."},
    {"ControlLeft", "Left Ctrl"},
    {"ShiftLeft", "Left Shift"},
    {"AltLeft", "Left Alt"},
    {"MetaLeft", "Left GUI"},
    {"ControlRight", "Right Ctrl"},
    {"ShiftRight", "Right Shift"},
    {"AltRight", "Right Alt"},
    {"MetaRight", "Right GUI"},
}};

// Indexed by the digit itself, so the order must stay 0 to 9.
constexpr std::array<std::string_view, 10> kKeypadDigits{
    "Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4",
    "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9"};

// Browser and window give these keys the same names, so one list serves both directions.
constexpr std::array<std::string_view, 12> kFunctionKeys{"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                         "F7", "F8", "F9", "F10", "F11", "F12"};

// Letters and digits: the name is the code's last character.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds only ASCII letters, so the match does not depend on the locale.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Matches a code made of the prefix and exactly one allowed character: "KeyW" with "Key" gives
// "W", while "NumpadAdd" is too long for "Numpad". The result is a view into `allowed`, not into
// `code`.
std::optional<std::string_view> lastOf(std::string_view code, std::string_view prefix,
                                       std::string_view allowed) {
  if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) return std::nullopt;
  const std::size_t at = allowed.find(code.back());
  if (at == std::string_view::npos) return std::nullopt;
  return allowed.substr(at, 1);
}

}  // namespace

std::optional<std::string_view> physicalKeyName(std::string_view code) {
  if (auto letter = lastOf(code, "Key", kLetters)) return letter;
  if (auto digit = lastOf(code, "Digit", kDigits)) return digit;
  if (auto digit = lastOf(code, "Numpad", kDigits)) {
    // "Numpad8" leaves the digit 8, which picks "Keypad 8".
    return kKeypadDigits[static_cast<std::size_t>(digit->front() - '0')];
  }
  for (const auto name : kFunctionKeys) {
    if (code == name) return name;
  }
  for (const auto& [browser, window] : kNamed) {
    if (code == browser) return window;
  }
  return std::nullopt;
}

// Accepts the names physicalKeyName can return, in either case. Letters and digits are tested
// directly; one-character names such as "-" are found in kNamed.
bool pageKnowsKey(std::string_view name) {
  if (name.size() == 1) {
    const char c = lower(name[0]);
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  }
  for (const auto known : kKeypadDigits) {
    if (sameName(known, name)) return true;
  }
  for (const auto known : kFunctionKeys) {
    if (sameName(known, name)) return true;
  }
  for (const auto& named : kNamed) {
    if (sameName(named.second, name)) return true;
  }
  return false;
}

// Keeps the order and spelling of the bindings and drops those for keys the page cannot name.
std::vector<PageExtraKey> pageExtraKeys(const std::vector<app::settings::KeyBinding>& bindings) {
  std::vector<PageExtraKey> out;
  for (const auto& b : bindings) {
    if (pageKnowsKey(b.physicalKey))
      out.push_back({b.physicalKey, backends::window::keyText(b.key)});
  }
  return out;
}

std::optional<std::string> extraKeyText(const std::vector<PageExtraKey>& keys,
                                        std::string_view code) {
  const auto name = physicalKeyName(code);
  if (!name) return std::nullopt;
  for (const auto& key : keys) {
    // The settings' spelling is kept, so case is ignored here: a binding for "keypad 8" answers
    // the code "Numpad8". If two bindings name the same key, the first one wins.
    if (sameName(key.name, *name)) return key.keyText;
  }
  return std::nullopt;
}

}  // namespace backends::web
