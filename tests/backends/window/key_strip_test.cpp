/*
 * Checks the on-screen key strip as plain state, with no window or SDL event. A KeyStrip is first
 * told what the game awaits, which sets its keys, then select and move place the selection, and
 * type gives the key text or acts on the strip itself. StripVisibility is tested apart from it: it
 * takes key, touch and pad inputs and decides whether the strip shows and whether an input may
 * type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/window/key_strip.h"
#include "platform/input.h"

namespace backends::window {
namespace {

using platform::Awaiting;

// Joins the names with a space inside a row and " | " where the row number changes, so one string
// checks names, order and row breaks together.
std::string names(const std::vector<StripKey>& keys) {
  std::string out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) out += keys[i].row == keys[i - 1].row ? " " : " | ";
    out += keys[i].name;
  }
  return out;
}

// Rows of 13, 13, 10 and 3 keys. The up and down cases further on depend on these unequal widths.
constexpr const char* kNamePicker =
    "A B C D E F G H I J K L M | N O P Q R S T U V W X Y Z | 0 1 2 3 4 5 6 7 8 9 | "
    "Space Backspace Enter";
// The same letters and digits, but the last row holds Code alone, the way back to the menu's own
// keys.
constexpr const char* kCodePicker =
    "A B C D E F G H I J K L M | N O P Q R S T U V W X Y Z | 0 1 2 3 4 5 6 7 8 9 | Code";

TEST(KeyStrip, EachWaitOffersTheKeysThatAnswerIt) {
  struct Case {
    Awaiting what;
    bool picker;
    bool canPause;
    const char* keys;
  };
  // The picker flag swaps the menu's six keys for the letters and digits, while NameEntry gets its
  // picker without the flag. With canPause false, Play loses only its Pause key.
  const Case cases[] = {
      {Awaiting::AnyKey, false, true, "Continue"},
      {Awaiting::Menu, false, true, "P S C V Esc Code"},
      {Awaiting::Menu, true, true, kCodePicker},
      {Awaiting::LevelQuestion, false, true, "1 2 3 4 5"},
      {Awaiting::Play, false, true, "Esc Pause"},
      {Awaiting::Play, false, false, "Esc"},
      {Awaiting::NameEntry, false, true, kNamePicker},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names(stripKeys(c.what, c.picker, c.canPause)), c.keys)
        << "wait " << static_cast<int>(c.what) << (c.picker ? " with the picker" : "");
  }
}

// What each named key gives the game: the key text a keyboard would.
TEST(KeyStrip, KeysTypeTheGamesOwnKeyTexts) {
  struct Case {
    Awaiting what;
    const char* name;
    StripTyped typed;
  };
  using platform::keys::ordinary;
  // Pause carries an empty text: the action alone tells it from a typed key.
  const Case cases[] = {
      {Awaiting::AnyKey, "Continue", {StripAction::Type, ordinary(platform::keys::kEnter)}},
      {Awaiting::Menu, "P", {StripAction::Type, "P"}},
      {Awaiting::Menu, "Esc", {StripAction::Type, ordinary(platform::keys::kEsc)}},
      {Awaiting::LevelQuestion, "3", {StripAction::Type, "3"}},
      {Awaiting::Play, "Esc", {StripAction::Type, ordinary(platform::keys::kEsc)}},
      {Awaiting::Play, "Pause", {StripAction::Pause, ""}},
      {Awaiting::NameEntry, "Space", {StripAction::Type, " "}},
      {Awaiting::NameEntry, "Backspace", {StripAction::Type, ordinary(platform::keys::kBackspace)}},
      {Awaiting::NameEntry, "Enter", {StripAction::Type, ordinary(platform::keys::kEnter)}},
      {Awaiting::NameEntry, "Q", {StripAction::Type, "Q"}},
      {Awaiting::NameEntry, "7", {StripAction::Type, "7"}},
  };
  for (const Case& c : cases) {
    KeyStrip strip;
    strip.awaiting(Awaiting::Play);  // a start other than every wait
    strip.awaiting(c.what);
    // The search stops at the list's size when a name is missing, so the assertion ends the test
    // before type gets a bad index.
    std::size_t at = 0;
    while (at < strip.keys().size() && strip.keys()[at].name != c.name) ++at;
    ASSERT_LT(at, strip.keys().size()) << c.name;
    EXPECT_EQ(strip.type(at), c.typed) << c.name;
  }
}

// The room-start code typed from the strip: Code opens the picker, its keys
// type, and Code closes it again on the key that opened it.
TEST(KeyStrip, CodeOpensTheLetterPickerAtTheMenuAndClosesIt) {
  KeyStrip strip;
  strip.awaiting(Awaiting::Menu);
  // Code is the last of the menu's six keys, hence index 5.
  strip.select(5);
  ASSERT_EQ(strip.keys()[5].name, "Code");
  // No value means that the strip used the key itself and the game has nothing to read.
  EXPECT_EQ(strip.type(), std::nullopt);
  EXPECT_TRUE(strip.pickerOpen());
  EXPECT_EQ(names(strip.keys()), kCodePicker);
  EXPECT_EQ(strip.selected(), 0u);
  // Opening the picker selected A. Down goes to N below it, and four steps right pass O, P and Q
  // to reach R.
  strip.move(StripMove::Down);  // N
  for (int i = 0; i < 4; ++i) strip.move(StripMove::Right);
  EXPECT_EQ(strip.type(), (StripTyped{StripAction::Type, "R"}));
  // Each key at the menu tells the menu again: the picker stays.
  strip.awaiting(Awaiting::Menu);
  EXPECT_TRUE(strip.pickerOpen());
  EXPECT_EQ(strip.keys()[strip.selected()].name, "R");
  // The first Down goes from R to the digits, the second to the last row, where Code is the only
  // key to land on.
  strip.move(StripMove::Down);
  strip.move(StripMove::Down);
  EXPECT_EQ(strip.keys()[strip.selected()].name, "Code");
  EXPECT_EQ(strip.type(), std::nullopt);
  EXPECT_FALSE(strip.pickerOpen());
  EXPECT_EQ(strip.keys()[strip.selected()].name, "Code");
  // A new wait closes it.
  strip.type();
  // The type() before this opens the picker again, as the selection was still on Code. Another
  // wait closes it, and the return to Menu starts at the first key.
  strip.awaiting(Awaiting::LevelQuestion);
  strip.awaiting(Awaiting::Menu);
  EXPECT_FALSE(strip.pickerOpen());
  EXPECT_EQ(strip.selected(), 0u);
}

TEST(KeyStrip, MovesGoRoundARowAndToTheNearestKeyOfTheNext) {
  struct Case {
    Awaiting what;
    const char* from;
    std::vector<StripMove> moves;
    const char* to;
  };
  using enum StripMove;
  // Left and Right wrap inside a row, but Up and Down stop at the first and last rows. The nearest
  // key goes by place along the row, not by column number: Up from Enter, third of three, lands on
  // 8, ninth of ten, and not on 2. G, seventh of thirteen, goes down through T to 5.
  const Case cases[] = {
      {Awaiting::Menu, "P", {Left}, "Code"},
      {Awaiting::Menu, "Code", {Right}, "P"},
      {Awaiting::Menu, "S", {Up}, "S"},  // one row: up and down stay
      {Awaiting::Menu, "S", {Down}, "S"},
      {Awaiting::LevelQuestion, "1", {Right, Right, Right}, "4"},
      {Awaiting::NameEntry, "A", {Up}, "A"},
      {Awaiting::NameEntry, "M", {Down}, "Z"},
      {Awaiting::NameEntry, "G", {Down, Down}, "5"},
      {Awaiting::NameEntry, "0", {Down}, "Space"},
      {Awaiting::NameEntry, "9", {Down}, "Enter"},
      {Awaiting::NameEntry, "5", {Down}, "Backspace"},
      {Awaiting::NameEntry, "Enter", {Down}, "Enter"},
      {Awaiting::NameEntry, "Enter", {Up}, "8"},
      {Awaiting::NameEntry, "Space", {Left}, "Enter"},
      {Awaiting::NameEntry, "Z", {Right}, "N"},
  };
  for (const Case& c : cases) {
    KeyStrip strip;
    strip.awaiting(c.what);
    std::size_t at = 0;
    while (at < strip.keys().size() && strip.keys()[at].name != c.from) ++at;
    ASSERT_LT(at, strip.keys().size()) << c.from;
    strip.select(at);
    for (StripMove m : c.moves) strip.move(m);
    EXPECT_EQ(strip.keys()[strip.selected()].name, c.to) << "from " << c.from;
  }
}

TEST(KeyStrip, ANewWaitSelectsItsFirstKey) {
  KeyStrip strip;
  strip.awaiting(Awaiting::Menu);
  strip.move(StripMove::Right);
  // Telling the same wait again keeps the selection, here at 1; only a different wait moves it
  // back to 0.
  strip.awaiting(Awaiting::Menu);
  EXPECT_EQ(strip.selected(), 1u);
  strip.awaiting(Awaiting::NameEntry);
  EXPECT_EQ(strip.selected(), 0u);
  strip.select(99);  // no such key: the selection stays
  EXPECT_EQ(strip.selected(), 0u);
  // An index past the end types nothing and does not fall back on the selected key.
  EXPECT_EQ(strip.type(99), std::nullopt);
}

TEST(StripVisibility, ShowsOnlyWhileNoKeyboardIsInUse) {
  enum Input { Key, Touch, Pad };
  struct Case {
    const char* story;
    std::vector<Input> inputs;
    bool shown;
    bool lastActs;  // the last touch or pad button may type a key
  };
  // The input that brings the strip up never types, so the player sees the keys before one acts.
  // After a key, the first pad button is ignored and the second shows the strip, whereas a touch
  // shows it at once.
  const Case cases[] = {
      {"at start", {}, false, false},
      {"a touch brings it up", {Touch}, true, false},
      {"a second touch types", {Touch, Touch}, true, true},
      {"a pad button brings it up", {Pad}, true, false},
      {"a second pad button types", {Pad, Pad}, true, true},
      {"a key sends it away", {Touch, Key}, false, false},
      {"a pad button just after a key leaves it away", {Key, Pad}, false, false},
      {"a second pad button after a key brings it up", {Key, Pad, Pad}, true, false},
      {"a touch after a key brings it up", {Key, Touch}, true, false},
      {"a pad button after a touch types", {Touch, Pad}, true, true},
      {"a key sends it away from the pad", {Pad, Pad, Key}, false, false},
  };
  for (const Case& c : cases) {
    StripVisibility v;
    bool acts = false;
    for (Input i : c.inputs) {
      // Cleared for each input, since a key gives no answer: in Pad, Pad, Key the second button's
      // true must not count for the key.
      acts = false;
      if (i == Key) v.keyPressed();
      if (i == Touch) acts = v.touched();
      if (i == Pad) acts = v.padButton();
    }
    EXPECT_EQ(v.shown(), c.shown) << c.story;
    EXPECT_EQ(acts, c.lastActs) << c.story;
  }
}

}  // namespace
}  // namespace backends::window
