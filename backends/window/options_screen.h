#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/settings/settings.h"

// The options screen as a list of entries the player moves along and
// changes, in plain C++ for the window and the page alike. Every change
// lands in the settings it holds, which the caller keeps at once.
namespace backends::window {

enum class OptionsItem {
  Control,
  Sound,
  Volume,
  Scaling,
  Fullscreen,
  PauseOnFocusLoss,
  Palette,
  Key,  // one of the game's keys: Enter waits for the key to bind
  DefaultKeys,
  Screenshot,
  Back,
};

struct OptionsLine {
  OptionsItem item = OptionsItem::Back;
  app::settings::GameKey key = app::settings::GameKey::Left;  // for OptionsItem::Key
  bool operator==(const OptionsLine&) const = default;
};

// What the keyboard, the pad or a tap asks of the screen.
enum class OptionsInput { Up, Down, Left, Right, Enter, Back };

// Where the screen is shown: the page has no full-screen entry of its own.
enum class OptionsHost { Window, Page };

class OptionsScreen {
 public:
  OptionsScreen(app::settings::Settings settings, OptionsHost host);

  const app::settings::Settings& settings() const { return settings_; }
  const std::vector<OptionsLine>& lines() const { return lines_; }
  int selected() const { return selected_; }
  // A key entry was chosen: the next key pressed is bound to it.
  bool awaitingKey() const { return awaitingKey_; }
  // "back to the game" was chosen, or Esc or B pressed.
  bool closed() const { return closed_; }
  // What the last step refused, for the player; empty when nothing was.
  const std::string& message() const { return message_; }

  // The settings changed elsewhere (Alt+Enter): the screen shows them.
  void follow(app::settings::Settings settings) { settings_ = std::move(settings); }

  // Each returns true when the settings changed.
  bool apply(OptionsInput input);
  // A tap or click on a line: it is selected and changed as Enter changes it.
  bool choose(int line);
  // The key pressed for the awaited key entry, by the name SDL gives it
  // ("W", "Keypad 8"). A key another game key or the window already uses is
  // refused and named; the key entry's own key takes its extra keys away.
  bool bindKey(std::string_view physicalKey);

  static std::string label(const OptionsLine& line);
  std::string value(const OptionsLine& line) const;

 private:
  bool change(int step, bool round);

  app::settings::Settings settings_;
  std::vector<OptionsLine> lines_;
  int selected_ = 0;
  bool awaitingKey_ = false;
  bool closed_ = false;
  std::string message_;
};

// The key that plays a game key by itself, as SDL names it ("Left",
// "PageDown", "Space").
std::string_view ownKeyName(app::settings::GameKey key);

}  // namespace backends::window
