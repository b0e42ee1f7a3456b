/*
 * Turns the kind of input the game waits for into a flat list of keys, and keeps one of them
 * selected. A change of wait or of the picker replaces the whole list through rebuild(), which
 * sends the selection back to the first key. The row arithmetic relies on the list's order: keys
 * of one row stand together and rows rise from 0. Typing a key hands the caller a request to carry
 * out, except for the picker, which opens and closes in here. Whether the strip shows is tracked
 * apart from its keys, from the last kind of input.
 */
#include "backends/window/key_strip.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/input.h"

namespace backends::window {

namespace {

using platform::Awaiting;

StripKey typing(std::string name, char c, int row = 0) {
  return {std::move(name), StripAction::Type, platform::keys::ordinary(c), row};
}

StripKey typing(char c, int row = 0) {
  return typing(std::string(1, c), c, row);
}

// Letters, digits and what ends the picker's last row.
void addPicker(std::vector<StripKey>& keys, bool forName) {
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr std::size_t kPerRow = 13;
  // Thirteen letters to a row: M, at index 12, ends row 0 and N, at 13, starts row 1. Rows must be
  // added in rising order, as rows() and move() count on it.
  for (std::size_t i = 0; i < kLetters.size(); ++i)
    keys.push_back(typing(kLetters[i], static_cast<int>(i / kPerRow)));
  for (char c = '0'; c <= '9'; ++c) keys.push_back(typing(c, 2));
  if (forName) {
    keys.push_back(typing("Space", ' ', 3));
    keys.push_back(typing("Backspace", platform::keys::kBackspace, 3));
    keys.push_back(typing("Enter", platform::keys::kEnter, 3));
  } else {
    keys.push_back({"Code", StripAction::OpenCode, "", 3});
  }
}

}  // namespace

std::vector<StripKey> stripKeys(Awaiting what, bool picker, bool canPause) {
  std::vector<StripKey> keys;
  switch (what) {
    case Awaiting::AnyKey:
      // Enter ends the wait and is read by nothing else.
      keys.push_back(typing("Continue", platform::keys::kEnter));
      break;
    case Awaiting::Menu:
      if (picker) {
        addPicker(keys, false);
        break;
      }
      for (char c : {'P', 'S', 'C', 'V'}) keys.push_back(typing(c));
      keys.push_back(typing("Esc", platform::keys::kEsc));
      keys.push_back({"Code", StripAction::OpenCode, "", 0});
      break;
    case Awaiting::LevelQuestion:
      for (char c = '1'; c <= '5'; ++c) keys.push_back(typing(c));
      break;
    case Awaiting::Play:
      keys.push_back(typing("Esc", platform::keys::kEsc));
      if (canPause) keys.push_back({"Pause", StripAction::Pause, "", 0});
      break;
    case Awaiting::NameEntry:
      addPicker(keys, true);
      break;
  }
  return keys;
}

KeyStrip::KeyStrip(bool canPause) : canPause_(canPause) {
  rebuild();
}

// The first wait is AnyKey, whose keys the constructor has already built, so a first notice of
// AnyKey changes nothing.
void KeyStrip::awaiting(Awaiting what) {
  if (what == what_) return;
  what_ = what;
  picker_ = false;
  rebuild();
}

void KeyStrip::rebuild() {
  keys_ = stripKeys(what_, picker_, canPause_);
  selected_ = 0;
}

int KeyStrip::rows() const {
  // Reads the count from the last key, which is in the highest row: the picker's last key has row
  // 3, giving 4.
  return keys_.empty() ? 0 : keys_.back().row + 1;
}

void KeyStrip::select(std::size_t index) {
  // An index past the end is ignored, so `selected_` stays usable as an index.
  if (index < keys_.size()) selected_ = index;
}

void KeyStrip::move(StripMove direction) {
  if (keys_.empty()) return;
  const int row = keys_[selected_].row;
  std::size_t first = selected_;
  while (first > 0 && keys_[first - 1].row == row) --first;
  std::size_t end = selected_ + 1;
  while (end < keys_.size() && keys_[end].row == row) ++end;
  const std::size_t count = end - first;
  switch (direction) {
    case StripMove::Left:
      // Adding count - 1 instead of taking 1 away keeps the unsigned sum from wrapping below zero:
      // from place 0 of 13 it gives 12.
      selected_ = first + (selected_ - first + count - 1) % count;
      return;
    case StripMove::Right:
      selected_ = first + (selected_ - first + 1) % count;
      return;
    case StripMove::Up:
    case StripMove::Down:
      break;
  }
  const int target = direction == StripMove::Up ? row - 1 : row + 1;
  if (target < 0 || target >= rows()) return;
  // The key of the other row whose place along it is nearest.
  const double along = (static_cast<double>(selected_ - first) + 0.5) / static_cast<double>(count);
  std::size_t targetFirst = 0;
  while (keys_[targetFirst].row != target) ++targetFirst;
  std::size_t targetEnd = targetFirst;
  while (targetEnd < keys_.size() && keys_[targetEnd].row == target) ++targetEnd;
  const double targetCount = static_cast<double>(targetEnd - targetFirst);
  // The middle of the key is scaled to the other row. Down from the digit 5, place 5 of 10,
  // `along` is 0.55, and over three keys 1.65 rounds down to 1, Backspace.
  const auto offset = static_cast<std::size_t>(std::floor(along * targetCount));
  selected_ = targetFirst + std::min(offset, targetEnd - targetFirst - 1);
}

std::optional<StripTyped> KeyStrip::type() {
  return type(selected_);
}

std::optional<StripTyped> KeyStrip::type(std::size_t index) {
  if (index >= keys_.size()) return std::nullopt;
  // A copy, because OpenCode below replaces the list the key came from.
  const StripKey key = keys_[index];
  switch (key.action) {
    case StripAction::Type:
      return StripTyped{StripAction::Type, key.text};
    case StripAction::Pause:
      return StripTyped{StripAction::Pause, ""};
    case StripAction::OpenCode:
      picker_ = !picker_;
      rebuild();
      // Closed, the picker leaves its key where it was.
      if (!picker_)
        selected_ = static_cast<std::size_t>(
            std::find_if(keys_.begin(), keys_.end(),
                         [](const StripKey& k) { return k.action == StripAction::OpenCode; }) -
            keys_.begin());
      return std::nullopt;
  }
  return std::nullopt;
}

void StripVisibility::keyPressed() {
  shown_ = false;
  lastWasKey_ = true;
}

bool StripVisibility::touched() {
  const bool was = shown_;
  shown_ = true;
  lastWasKey_ = false;
  return was;
}

bool StripVisibility::padButton() {
  const bool was = shown_;
  // After a key press the first pad button only clears `lastWasKey_`; the second brings the strip
  // up, and the third finds it showing and returns true.
  if (!lastWasKey_) shown_ = true;
  lastWasKey_ = false;
  return was;
}

}  // namespace backends::window
