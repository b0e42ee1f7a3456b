/*
 * Holds a working copy of the settings together with a fixed list of lines, and turns each input
 * into a move, a change or a wait for a key. An input passes through apply(), which moves the
 * selection itself and leaves value changes to change(). Choosing a key line only starts a wait;
 * the key itself arrives through bindKey(), which either refuses it with a message and keeps
 * waiting, or stores it and ends the wait. The boolean results tell the caller whether the
 * settings now differ, not whether the input was used. Once closed, the screen ignores further
 * inputs.
 */
#include "backends/window/options_screen.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <utility>

namespace backends::window {

namespace {

using app::settings::Control;
using app::settings::GameKey;
using app::settings::Palette;
using app::settings::Scaling;
using app::settings::ScreenshotShape;

// The order of these tables is the order in which Left, Right and Enter step through the values.
constexpr std::array kControls{Control::Auto, Control::Keyboard, Control::Joystick};
constexpr std::array kScalings{Scaling::Sharp, Scaling::Integer, Scaling::Nearest};
constexpr std::array kPalettes{Palette::Standard, Palette::Alternate, Palette::Green,
                               Palette::Amber, Palette::White};
constexpr int kLoudest = 100;
constexpr std::array kShapes{ScreenshotShape::Aspect, ScreenshotShape::Raw};

// Keys the window or the game already reads for something of their own.
constexpr std::array kTakenKeys{
    std::pair{"F2", "F2 opens the options"},
    std::pair{"F12", "F12 takes screenshots"},
    std::pair{"Pause", "Pause pauses the game"},
    std::pair{"Return", "Enter is the game's Enter"},
    std::pair{"Keypad Enter", "Enter is the game's Enter"},
    std::pair{"Backspace", "Backspace is the game's own"},
};

// Ignores case. The lengths are compared first, so strncasecmp stays inside both views, which need
// not end in a null character.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The next (step 1) or previous (step -1) of a table's values, round.
template <typename T, std::size_t N>
T stepped(const std::array<T, N>& table, T now, int step) {
  const auto at = std::find(table.begin(), table.end(), now) - table.begin();
  const auto n = static_cast<std::ptrdiff_t>(N);
  // The remainder of a negative number is negative in C++, so N is added before the second one:
  // from place 0 of 3, step -1 gives -1, then 2. A value not in the table counts as place N, and
  // the result still falls inside the table.
  return table[static_cast<std::size_t>(((at + step) % n + n) % n)];
}

std::string yesNo(bool on) {
  return on ? "yes" : "no";
}

}  // namespace

std::string_view ownKeyName(GameKey key) {
  switch (key) {
    case GameKey::Left:
      return "Left";
    case GameKey::Right:
      return "Right";
    case GameKey::Up:
      return "Up";
    case GameKey::Down:
      return "Down";
    case GameKey::End:
      return "End";
    case GameKey::PgDn:
      return "PageDown";
    case GameKey::Space:
      return "Space";
    case GameKey::Esc:
      return "Escape";
  }
  return {};
}

OptionsScreen::OptionsScreen(app::settings::Settings settings, OptionsHost host)
    : settings_(std::move(settings)) {
  lines_ = {
      {OptionsItem::Control}, {OptionsItem::Sound}, {OptionsItem::Volume}, {OptionsItem::Scaling}};
  // Lines are added only here, so `selected_` stays a valid index for the screen's whole life;
  // label(), value() and change() go by the item, not by its position.
  if (host == OptionsHost::Window) lines_.push_back({OptionsItem::Fullscreen});
  lines_.push_back({OptionsItem::PauseOnFocusLoss});
  lines_.push_back({OptionsItem::Palette});
  for (GameKey key : app::settings::allGameKeys()) lines_.push_back({OptionsItem::Key, key});
  lines_.push_back({OptionsItem::DefaultKeys});
  lines_.push_back({OptionsItem::Screenshot});
  lines_.push_back({OptionsItem::Back});
}

std::string OptionsScreen::label(const OptionsLine& line) {
  switch (line.item) {
    case OptionsItem::Control:
      return "Control";
    case OptionsItem::Sound:
      return "Sound";
    case OptionsItem::Volume:
      return "Volume";
    case OptionsItem::Scaling:
      return "Scaling";
    case OptionsItem::Fullscreen:
      return "Full screen";
    case OptionsItem::PauseOnFocusLoss:
      return "Pause on focus loss";
    case OptionsItem::Palette:
      return "Palette";
    case OptionsItem::Key:
      return "Key " + std::string(app::settings::gameKeyName(line.key));
    case OptionsItem::DefaultKeys:
      return "Keys to defaults";
    case OptionsItem::Screenshot:
      return "Screenshot";
    case OptionsItem::Back:
      return "Back to the game";
  }
  return {};
}

std::string OptionsScreen::value(const OptionsLine& line) const {
  const app::settings::Settings& s = settings_;
  switch (line.item) {
    case OptionsItem::Control:
      return std::string(app::settings::controlName(s.control));
    case OptionsItem::Sound:
      return s.soundOn ? "on" : "off";
    case OptionsItem::Volume:
      return std::to_string(s.volume);
    case OptionsItem::Scaling:
      return std::string(app::settings::scalingName(s.scaling));
    case OptionsItem::Fullscreen:
      return yesNo(s.fullscreen);
    case OptionsItem::PauseOnFocusLoss:
      return yesNo(s.pauseOnFocusLoss);
    case OptionsItem::Palette:
      return std::string(app::settings::paletteName(s.palette));
    case OptionsItem::Key: {
      // The key that always works comes first, then each extra one in stored order: Left with A
      // bound reads "Left, A".
      std::string out(ownKeyName(line.key));
      for (const auto& b : s.keys)
        if (b.key == line.key) out += ", " + b.physicalKey;
      return out;
    }
    case OptionsItem::Screenshot:
      return std::string(app::settings::screenshotShapeName(s.screenshot));
    case OptionsItem::DefaultKeys:
    case OptionsItem::Back:
      break;
  }
  return {};
}

// `round` matters only for the volume; the tables go round either way, and the yes/no entries flip
// whatever the step.
bool OptionsScreen::change(int step, bool round) {
  app::settings::Settings& s = settings_;
  const app::settings::Settings before = s;
  const OptionsLine& line = lines_[static_cast<std::size_t>(selected_)];
  switch (line.item) {
    case OptionsItem::Control:
      s.control = stepped(kControls, s.control, step);
      break;
    case OptionsItem::Sound:
      s.soundOn = !s.soundOn;
      break;
    case OptionsItem::Volume: {
      // From 95, a step of 10 would make 105: Right then gives 100, but Enter gives 0.
      const int next = s.volume + step * app::settings::kVolumeStep;
      // Enter goes round from the top; the arrows stop at either end.
      s.volume = round && next > kLoudest ? 0 : std::clamp(next, 0, kLoudest);
      break;
    }
    case OptionsItem::Scaling:
      s.scaling = stepped(kScalings, s.scaling, step);
      break;
    case OptionsItem::Fullscreen:
      s.fullscreen = !s.fullscreen;
      break;
    case OptionsItem::PauseOnFocusLoss:
      s.pauseOnFocusLoss = !s.pauseOnFocusLoss;
      break;
    case OptionsItem::Palette:
      s.palette = stepped(kPalettes, s.palette, step);
      break;
    case OptionsItem::Screenshot:
      s.screenshot = stepped(kShapes, s.screenshot, step);
      break;
    case OptionsItem::Key:
    case OptionsItem::DefaultKeys:
    case OptionsItem::Back:
      break;
  }
  // Compared as a whole, since a step can leave things as they were, such as Right at full volume.
  return s != before;
}

// Clears the last refusal before anything else, so a message lasts only until the next input.
// While a key is awaited, moves and Enter are swallowed, which keeps the selection on the line
// being bound.
bool OptionsScreen::apply(OptionsInput input) {
  message_.clear();
  if (closed_) return false;
  if (awaitingKey_) {
    // Only Esc or B leaves the wait for a key without binding one.
    if (input == OptionsInput::Back) awaitingKey_ = false;
    return false;
  }
  const int count = static_cast<int>(lines_.size());
  const OptionsLine& line = lines_[static_cast<std::size_t>(selected_)];
  switch (input) {
    case OptionsInput::Up:
      selected_ = (selected_ + count - 1) % count;
      return false;
    case OptionsInput::Down:
      selected_ = (selected_ + 1) % count;
      return false;
    case OptionsInput::Back:
      closed_ = true;
      return false;
    case OptionsInput::Left:
      return change(-1, false);
    case OptionsInput::Right:
      return change(1, false);
    case OptionsInput::Enter:
      break;
  }
  switch (line.item) {
    case OptionsItem::Key:
      awaitingKey_ = true;
      return false;
    case OptionsItem::DefaultKeys: {
      // Noted before the clearing, so that resetting keys already at their defaults reports no
      // change.
      const bool had = !settings_.keys.empty();
      settings_.keys.clear();
      return had;
    }
    case OptionsItem::Back:
      closed_ = true;
      return false;
    default:
      return change(1, true);
  }
}

bool OptionsScreen::choose(int line) {
  if (closed_ || line < 0 || line >= static_cast<int>(lines_.size())) return false;
  // Ends any wait first; otherwise apply() would swallow the Enter and the tap would do nothing.
  awaitingKey_ = false;
  selected_ = line;
  return apply(OptionsInput::Enter);
}

// Runs all the refusals before touching any state, and each one returns with the wait still on, so
// the player can press another key at once. A call when no key is awaited only clears the message.
bool OptionsScreen::bindKey(std::string_view physicalKey) {
  message_.clear();
  if (!awaitingKey_) return false;
  // The selected line is still the one that started the wait: apply() does not move during it, and
  // choose() ends it before selecting another.
  const GameKey target = lines_[static_cast<std::size_t>(selected_)].key;
  const std::string name(physicalKey);
  if (name.empty()) {
    message_ = "That key has no name to keep";
    return false;
  }
  for (const auto& [taken, why] : kTakenKeys) {
    if (sameName(name, taken)) {
      message_ = why;
      return false;
    }
  }
  for (GameKey key : app::settings::allGameKeys()) {
    // The target's own key passes this test, because choosing it is the way to drop the extra
    // keys.
    if (key != target && sameName(name, ownKeyName(key))) {
      message_ = name + " is " + std::string(app::settings::gameKeyName(key)) + "'s own key";
      return false;
    }
  }
  for (const auto& b : settings_.keys) {
    // Keeps one physical key from standing for two game keys. A match on the target itself is let
    // through and settled below.
    if (b.key != target && sameName(name, b.physicalKey)) {
      message_ = name + " is " + std::string(app::settings::gameKeyName(b.key)) + "'s already";
      return false;
    }
  }
  awaitingKey_ = false;
  // A key already bound to the target leaves the list alone, including any other extra keys the
  // target has.
  for (const auto& b : settings_.keys)
    if (b.key == target && sameName(name, b.physicalKey)) return false;
  const std::vector<app::settings::KeyBinding> before = settings_.keys;
  // The new key replaces all the target's extra ones. With A bound to Left, pressing D leaves only
  // D, and pressing Left leaves none.
  std::erase_if(settings_.keys, [&](const auto& b) { return b.key == target; });
  // A game key's own key needs no binding: it takes the extra keys away.
  if (!sameName(name, ownKeyName(target))) settings_.keys.push_back({name, target});
  // Pressing the own key of a game key that had no extra ones ends the wait but changes nothing,
  // so the lists are compared.
  return settings_.keys != before;
}

}  // namespace backends::window
