#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a player keeps between runs of the window: the menu's sound and
// control choices, the window's size and look, pause on focus loss and any
// extra keys. Kept in an INI file (settings_file.h reads and writes it).
namespace app::settings {

// auto: joystick control when a pad is plugged in at start, keyboard if none.
enum class Control { Auto, Joystick, Keyboard };
// sharp: whole multiples, then a smooth last step into a 4:3 box; integer:
// whole multiples only, square pixels; nearest: plain nearest-neighbour 4:3.
enum class Scaling { Sharp, Integer, Nearest };
// The keys of play and of leaving that a player may put on other keys.
// Space is the jump key, named Jump (Space is read as well).
enum class GameKey { Left, Right, Up, Down, End, PgDn, Space, Esc };
// What the window shows for the game's four colours. standard is the
// game's own set; the screen, traces and headless shots always keep the
// game's colour numbers.
enum class Palette { Standard, Alternate, Green, Amber, White };
// aspect: F12 saves the 4:3 picture as the player sees it, 1280x960; raw:
// the screen's own 320x200 (or 640x200) pixels.
enum class ScreenshotShape { Aspect, Raw };

// One physical key, by its name as SDL spells it ("W", "Keypad 8"), acting
// as one of the game's keys.
struct KeyBinding {
  std::string physicalKey;
  GameKey key = GameKey::Space;
  bool operator==(const KeyBinding&) const = default;
};

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

inline constexpr int kDefaultVolume = 100;  // the speaker's level as it always was
inline constexpr int kVolumeStep = 10;

struct Settings {
  Control control = Control::Auto;
  bool soundOn = true;
  bool fullscreen = false;
  std::optional<WindowSize> windowSize;  // unset: fit the display
  Scaling scaling = Scaling::Sharp;
  bool pauseOnFocusLoss = true;
  int volume = kDefaultVolume;  // 0..100 in steps of 10
  Palette palette = Palette::Standard;
  ScreenshotShape screenshot = ScreenshotShape::Aspect;
  std::vector<KeyBinding> keys;
  bool operator==(const Settings&) const = default;
};

inline constexpr int kSmallestWidth = 320;
inline constexpr int kSmallestHeight = 240;
inline constexpr int kLargestSide = 16384;

// The names the file uses.
std::string_view controlName(Control c);
std::string_view scalingName(Scaling s);
std::string_view gameKeyName(GameKey k);
std::string_view paletteName(Palette p);
std::string_view screenshotShapeName(ScreenshotShape s);
std::optional<Control> controlFromName(std::string_view name);
std::optional<Scaling> scalingFromName(std::string_view name);
std::optional<GameKey> gameKeyFromName(std::string_view name);
std::optional<Palette> paletteFromName(std::string_view name);
std::optional<ScreenshotShape> screenshotShapeFromName(std::string_view name);

}  // namespace app::settings
