#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

// The key strip: the keys the game can use at the moment, for a player with
// no keyboard (a touch screen, a pad alone). Plain C++, shared by the window
// and the page: each feeds it the front end's notices and the player's
// inputs, and draws it in its own way.
namespace backends::window {

// What typing a strip key does.
enum class StripAction {
  Type,      // the game gets the key text
  Pause,     // the game pauses, as the pause key does
  OpenCode,  // at the menu: opens the letter picker for the room-start code, or closes it
};

struct StripKey {
  std::string name;  // the accessible name, also what the window draws: "P", "Esc", "Continue"
  StripAction action = StripAction::Type;
  std::string text;  // for Type: the key text (platform/input.h)
  int row = 0;       // the strip is one row; the letter picker has four

  bool operator==(const StripKey&) const = default;
};

// The keys for a wait; `picker` is the letter picker opened by Code at the
// menu, `canPause` whether play has a pause to offer.
std::vector<StripKey> stripKeys(platform::Awaiting what, bool picker, bool canPause);

enum class StripMove { Left, Right, Up, Down };

// What typing a key asks of the front end: the key text to give the game, or
// a pause. Opening or closing the picker is the strip's own business.
struct StripTyped {
  StripAction action = StripAction::Type;
  std::string text;

  bool operator==(const StripTyped&) const = default;
};

// The strip's keys and the one selected, following the front end's notices.
class KeyStrip {
 public:
  explicit KeyStrip(bool canPause = true);

  // A new wait closes the picker and selects the first key; the same wait
  // told again (the menu after each of its keys) leaves both as they are.
  void awaiting(platform::Awaiting what);
  platform::Awaiting what() const { return what_; }
  bool pickerOpen() const { return picker_; }

  const std::vector<StripKey>& keys() const { return keys_; }
  int rows() const;
  std::size_t selected() const { return selected_; }
  void select(std::size_t index);
  // Left and right go round the selected key's row; up and down go to the
  // nearest key of the row above or below, and stop at the first and last rows.
  void move(StripMove direction);

  // Types the selected key, or the key at `index` (a tap on it).
  std::optional<StripTyped> type();
  std::optional<StripTyped> type(std::size_t index);

 private:
  void rebuild();

  bool canPause_;
  platform::Awaiting what_ = platform::Awaiting::AnyKey;
  bool picker_ = false;
  std::vector<StripKey> keys_;
  std::size_t selected_ = 0;
};

// Whether the strip shows: only while no keyboard is in use.
class StripVisibility {
 public:
  bool shown() const { return shown_; }
  // A real key press: the keyboard is in use, the strip goes.
  void keyPressed();
  // A touch or a click: the strip shows. True when it showed already, so
  // that the touch may type the key under it; the touch that brings it up
  // only does that.
  bool touched();
  // A pad button outside play: the strip shows unless the last input was a
  // key. True when it showed already, as for a touch.
  bool padButton();

 private:
  bool shown_ = false;
  bool lastWasKey_ = false;
};

}  // namespace backends::window
