/*
 * Exercises the options screen as plain state, without drawing it. Input goes in through apply,
 * choose and bindKey, and the outcome is read from settings, selected, message, awaitingKey and
 * closed. The table tests build a Settings, walk to a line with select, act once and compare the
 * result with what they want, so that a stray change shows too. Binding a key takes two steps:
 * Enter on its line starts a wait, and bindKey then ends it or refuses the key.
 */
#include "backends/window/options_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace backends::window {
namespace {

using app::settings::GameKey;
using app::settings::KeyBinding;
using app::settings::Settings;

// Moves down to the first line showing `item` (and `key`, for a key line).
void select(OptionsScreen& screen, OptionsItem item, GameKey key = GameKey::Left) {
  // One Down for each line at most. The selection goes round, so this reaches every line from any
  // start and still ends when the item is missing.
  for (std::size_t i = 0; i < screen.lines().size(); ++i) {
    const OptionsLine& line = screen.lines()[static_cast<std::size_t>(screen.selected())];
    // All key lines share one item and only the game key tells them apart; for other items the key
    // is ignored.
    if (line.item == item && (item != OptionsItem::Key || line.key == key)) return;
    screen.apply(OptionsInput::Down);
  }
  // FAIL returns from this helper only, and the calling test goes on with whatever line is
  // selected.
  FAIL() << "no line for " << OptionsScreen::label({item, key});
}

std::vector<std::string> labels(const OptionsScreen& screen) {
  std::vector<std::string> out;
  for (const OptionsLine& line : screen.lines()) out.push_back(OptionsScreen::label(line));
  return out;
}

TEST(OptionsScreen, ListsEveryEntryInOrderAndTheGameKeysAsTheSettingsFileNamesThem) {
  const std::vector<std::string> window = {
      "Control", "Sound",    "Volume",    "Scaling",          "Full screen", "Pause on focus loss",
      "Palette", "Key Left", "Key Right", "Key Up",           "Key Down",    "Key Jump",
      "Key End", "Key PgDn", "Key Esc",   "Keys to defaults", "Screenshot",  "Back to the game"};
  EXPECT_EQ(labels(OptionsScreen({}, OptionsHost::Window)), window);
  std::vector<std::string> page = window;
  // The page's list is the window's without Full screen, so the order of the other 17 entries is
  // checked as well.
  std::erase(page, "Full screen");
  EXPECT_EQ(labels(OptionsScreen({}, OptionsHost::Page)), page);
}

TEST(OptionsScreen, EachEntryChangesItsSettingOnly) {
  struct Case {
    const char* what;
    OptionsItem item;
    OptionsInput input;
    std::function<void(Settings&)> before;  // from the defaults
    std::function<void(Settings&)> after;   // from `before`; nothing: no change
  };
  using I = OptionsInput;
  using O = OptionsItem;
  using app::settings::Control;
  using app::settings::Palette;
  using app::settings::Scaling;
  using app::settings::ScreenshotShape;
  auto none = [](Settings&) {};
  // Enter and Right step forward and Left steps back, going round at the ends. Volume differs: it
  // moves by 10 and stops at both ends with Left and Right, and only Enter goes round, from the
  // top to 0. A null `after` marks a case in which nothing may change.
  const Case cases[] = {
      {"control, Enter", O::Control, I::Enter, none,
       [](Settings& s) { s.control = Control::Keyboard; }},
      {"control goes round", O::Control, I::Enter,
       [](Settings& s) { s.control = Control::Joystick; },
       [](Settings& s) { s.control = Control::Auto; }},
      {"control, Left", O::Control, I::Left, none,
       [](Settings& s) { s.control = Control::Joystick; }},
      {"sound", O::Sound, I::Right, none, [](Settings& s) { s.soundOn = false; }},
      {"volume down", O::Volume, I::Left, none, [](Settings& s) { s.volume = 90; }},
      {"volume stops at the top", O::Volume, I::Right, none, nullptr},
      {"volume goes round with Enter", O::Volume, I::Enter, none,
       [](Settings& s) { s.volume = 0; }},
      {"volume stops at 0", O::Volume, I::Left, [](Settings& s) { s.volume = 0; }, nullptr},
      {"volume up", O::Volume, I::Enter, [](Settings& s) { s.volume = 50; },
       [](Settings& s) { s.volume = 60; }},
      {"scaling", O::Scaling, I::Enter, none, [](Settings& s) { s.scaling = Scaling::Integer; }},
      {"scaling, Left", O::Scaling, I::Left, none,
       [](Settings& s) { s.scaling = Scaling::Nearest; }},
      {"full screen", O::Fullscreen, I::Enter, none, [](Settings& s) { s.fullscreen = true; }},
      {"pause on focus loss", O::PauseOnFocusLoss, I::Left, none,
       [](Settings& s) { s.pauseOnFocusLoss = false; }},
      {"palette", O::Palette, I::Enter, none, [](Settings& s) { s.palette = Palette::Alternate; }},
      {"palette goes round", O::Palette, I::Right, [](Settings& s) { s.palette = Palette::White; },
       [](Settings& s) { s.palette = Palette::Standard; }},
      {"palette, Left", O::Palette, I::Left, none, [](Settings& s) { s.palette = Palette::White; }},
      {"screenshot", O::Screenshot, I::Enter, none,
       [](Settings& s) { s.screenshot = ScreenshotShape::Raw; }},
      {"default keys", O::DefaultKeys, I::Enter,
       [](Settings& s) {
         // These bindings are extras on top of the game's own keys, so going back to the defaults
         // means an empty list.
         s.keys = {{"W", GameKey::Up}, {"A", GameKey::Left}};
       },
       [](Settings& s) { s.keys.clear(); }},
      {"default keys when they are", O::DefaultKeys, I::Enter, none, nullptr},
      {"a key entry with Right", O::Key, I::Right, none, nullptr},
      {"back to the game", O::Back, I::Right, none, nullptr},
  };
  for (const Case& c : cases) {
    Settings start;
    c.before(start);
    OptionsScreen screen(start, OptionsHost::Window);
    select(screen, c.item);
    // Starts as a copy, so `after` needs to name only the one setting that should differ.
    Settings want = start;
    // Calling an empty std::function throws, hence the test before the call.
    if (c.after) c.after(want);
    // apply returns whether a setting changed, and a null `after` converts to false, so the table
    // needs no separate column for the expected answer.
    EXPECT_EQ(screen.apply(c.input), static_cast<bool>(c.after)) << c.what;
    EXPECT_EQ(screen.settings(), want) << c.what;
    // This also covers Right on the last line: unlike Enter, it does not close the screen.
    EXPECT_FALSE(screen.closed()) << c.what;
  }
}

TEST(OptionsScreen, MovesRoundAndClosesByEscOrTheLastLine) {
  OptionsScreen screen({}, OptionsHost::Window);
  screen.apply(OptionsInput::Up);
  EXPECT_EQ(screen.lines()[static_cast<std::size_t>(screen.selected())].item, OptionsItem::Back);
  screen.apply(OptionsInput::Down);
  EXPECT_EQ(screen.selected(), 0);
  // OptionsInput::Back is the Esc input and closes from any line when no key is awaited;
  // OptionsItem::Back is the last line, which needs Enter.
  screen.apply(OptionsInput::Back);
  EXPECT_TRUE(screen.closed());
  EXPECT_FALSE(screen.apply(OptionsInput::Enter)) << "a closed screen changed a setting";

  OptionsScreen byLine({}, OptionsHost::Page);
  select(byLine, OptionsItem::Back);
  byLine.apply(OptionsInput::Enter);
  EXPECT_TRUE(byLine.closed());
}

TEST(OptionsScreen, ATapChoosesALineAndChangesItAsEnterDoes) {
  OptionsScreen screen({}, OptionsHost::Window);
  EXPECT_TRUE(screen.choose(1));
  EXPECT_EQ(screen.selected(), 1);
  EXPECT_FALSE(screen.settings().soundOn);
  // An index before the first line or one past the last is refused, and the selection stays at 1.
  EXPECT_FALSE(screen.choose(-1));
  EXPECT_FALSE(screen.choose(static_cast<int>(screen.lines().size())));
  EXPECT_EQ(screen.selected(), 1);
  // Either answer from choose will do here, provided the screen is closed; the next line makes
  // closing a firm demand.
  EXPECT_TRUE(screen.choose(static_cast<int>(screen.lines().size()) - 1) || screen.closed());
  EXPECT_TRUE(screen.closed());
}

TEST(OptionsScreen, AKeyEntryBindsThePressedKeyUnlessItIsTaken) {
  struct Case {
    const char* what;
    std::vector<KeyBinding> keys;
    GameKey target;
    const char* pressed;
    std::vector<KeyBinding> after;  // the same as `keys`: refused or no change
    std::string message;            // what the refusal says
  };
  const std::vector<KeyBinding> wasd = {{"W", GameKey::Up}, {"A", GameKey::Left}};
  const Case cases[] = {
      {"a free key", {}, GameKey::Up, "W", {{"W", GameKey::Up}}, ""},
      {"a free key takes the place of the old ones",
       {{"W", GameKey::Up}, {"Keypad 8", GameKey::Up}, {"A", GameKey::Left}},
       GameKey::Up,
       "I",
       {{"A", GameKey::Left}, {"I", GameKey::Up}},
       ""},
      {"a key another game key has", wasd, GameKey::Space, "a", wasd, "a is Left's already"},
      {"another game key's own key", {}, GameKey::Up, "Left", {}, "Left is Left's own key"},
      {"the jump key's own", {}, GameKey::Esc, "Space", {}, "Space is Jump's own key"},
      {"its own key takes the extra keys away",
       wasd,
       GameKey::Up,
       "Up",
       {{"A", GameKey::Left}},
       ""},
      {"the key it has already", wasd, GameKey::Up, "w", wasd, ""},
      {"the screenshot key", {}, GameKey::Up, "F12", {}, "F12 takes screenshots"},
      {"the options key", {}, GameKey::Up, "F2", {}, "F2 opens the options"},
      {"Enter", {}, GameKey::Space, "Return", {}, "Enter is the game's Enter"},
      {"a key without a name", {}, GameKey::Up, "", {}, "That key has no name to keep"},
  };
  for (const Case& c : cases) {
    Settings start;
    start.keys = c.keys;
    OptionsScreen screen(start, OptionsHost::Window);
    select(screen, OptionsItem::Key, c.target);
    // Being on a key line is not enough: until Enter starts the wait, bindKey does nothing.
    EXPECT_FALSE(screen.bindKey("W")) << c.what << ": bound before the entry was chosen";
    // False because Enter only starts the wait here; no setting has changed yet.
    EXPECT_FALSE(screen.apply(OptionsInput::Enter)) << c.what;
    ASSERT_TRUE(screen.awaitingKey()) << c.what;
    // The expected answer follows from the table: true exactly when the bindings end up different.
    EXPECT_EQ(screen.bindKey(c.pressed), c.after != c.keys) << c.what;
    EXPECT_EQ(screen.settings().keys, c.after) << c.what;
    EXPECT_EQ(screen.message(), c.message) << c.what;
    // An empty message covers both a new binding and a key already held, and both end the wait. A
    // refusal leaves it running so that another key can be pressed.
    EXPECT_EQ(screen.awaitingKey(), !c.message.empty())
        << c.what << ": a refused key keeps the wait";
  }
}

TEST(OptionsScreen, EscWhileAwaitingAKeyKeepsTheKeysAndStaysOpen) {
  OptionsScreen screen({}, OptionsHost::Window);
  select(screen, OptionsItem::Key, GameKey::Down);
  screen.apply(OptionsInput::Enter);
  EXPECT_FALSE(screen.apply(OptionsInput::Down)) << "moved while awaiting a key";
  EXPECT_EQ(screen.lines()[static_cast<std::size_t>(screen.selected())].key, GameKey::Down);
  // During a wait, Back gives up the wait alone, so the screen is still open and the keys are as
  // they were.
  screen.apply(OptionsInput::Back);
  EXPECT_FALSE(screen.awaitingKey());
  EXPECT_FALSE(screen.closed());
  EXPECT_TRUE(screen.settings().keys.empty());
}

TEST(OptionsScreen, ShowsEachValueAsTheSettingsFileWritesIt) {
  Settings s;
  // Two extras for one game key show the order of the text: the game's own key first, then the
  // extras as listed, giving "Up, W, Keypad 8".
  s.keys = {{"W", GameKey::Up}, {"Keypad 8", GameKey::Up}};
  s.volume = 30;
  const OptionsScreen screen(s, OptionsHost::Window);
  std::vector<std::string> values;
  for (const OptionsLine& line : screen.lines()) values.push_back(screen.value(line));
  // One value for each of the 18 lines, in their order. Keys to defaults and Back to the game hold
  // no setting, so theirs are empty.
  const std::vector<std::string> want = {"auto", "on",       "30",   "sharp",    "no",
                                         "yes",  "standard", "Left", "Right",    "Up, W, Keypad 8",
                                         "Down", "Space",    "End",  "PageDown", "Escape",
                                         "",     "aspect",   ""};
  EXPECT_EQ(values, want);
}

}  // namespace
}  // namespace backends::window
