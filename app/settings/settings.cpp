/*
 * Turns the settings' enum values into words and back. Each enum has one table of value and word
 * pairs, searched in both directions, so a word that is written is also one that is read back.
 * Writing gives the table's spelling, while reading ignores case and gives nothing for a word it
 * does not find. The names handed out are views of string literals, so callers may keep them.
 */
#include "app/settings/settings.h"

#include <strings.h>
#include <array>
#include <utility>

namespace app::settings {

namespace {

constexpr std::array kControls{std::pair{Control::Auto, "auto"},
                               std::pair{Control::Joystick, "joystick"},
                               std::pair{Control::Keyboard, "keyboard"}};
constexpr std::array kScalings{std::pair{Scaling::Sharp, "sharp"},
                               std::pair{Scaling::Integer, "integer"},
                               std::pair{Scaling::Nearest, "nearest"}};
constexpr std::array kPalettes{
    std::pair{Palette::Standard, "standard"}, std::pair{Palette::Alternate, "alternate"},
    std::pair{Palette::Green, "green"}, std::pair{Palette::Amber, "amber"},
    std::pair{Palette::White, "white"}};
constexpr std::array kScreenshotShapes{std::pair{ScreenshotShape::Aspect, "aspect"},
                                       std::pair{ScreenshotShape::Raw, "raw"}};
// The options screen's list, in its order: the jump key is Space's.
constexpr std::array kGameKeys{
    std::pair{GameKey::Left, "Left"},  std::pair{GameKey::Right, "Right"},
    std::pair{GameKey::Up, "Up"},      std::pair{GameKey::Down, "Down"},
    std::pair{GameKey::Space, "Jump"}, std::pair{GameKey::End, "End"},
    std::pair{GameKey::PgDn, "PgDn"},  std::pair{GameKey::Esc, "Esc"}};

// The sizes are compared first because a view need not end in a zero byte: strncasecmp then never
// reads past it, and "key" does not pass for "keyboard".
bool sameWord(std::string_view a, const char* b) {
  return a.size() == std::char_traits<char>::length(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

// A value outside the table gets the first row's word, so there is a name to return whatever the
// enum holds.
template <typename Table>
auto nameOf(const Table& table, decltype(table[0].first) value) -> std::string_view {
  for (const auto& [v, name] : table)
    if (v == value) return name;
  return table[0].second;
}

template <typename Table>
auto valueOf(const Table& table, std::string_view name) -> std::optional<decltype(table[0].first)> {
  for (const auto& [v, n] : table)
    if (sameWord(name, n)) return v;
  return std::nullopt;
}

}  // namespace

std::string_view controlName(Control c) {
  return nameOf(kControls, c);
}
std::string_view scalingName(Scaling s) {
  return nameOf(kScalings, s);
}
std::string_view gameKeyName(GameKey k) {
  return nameOf(kGameKeys, k);
}
std::string_view paletteName(Palette p) {
  return nameOf(kPalettes, p);
}
std::string_view screenshotShapeName(ScreenshotShape s) {
  return nameOf(kScreenshotShapes, s);
}
std::optional<Palette> paletteFromName(std::string_view name) {
  return valueOf(kPalettes, name);
}
std::optional<ScreenshotShape> screenshotShapeFromName(std::string_view name) {
  return valueOf(kScreenshotShapes, name);
}
std::optional<Control> controlFromName(std::string_view name) {
  return valueOf(kControls, name);
}
std::optional<Scaling> scalingFromName(std::string_view name) {
  return valueOf(kScalings, name);
}
std::optional<GameKey> gameKeyFromName(std::string_view name) {
  // "PageDown" as well, for players who spell it out.
  if (sameWord(name, "PageDown")) return GameKey::PgDn;
  // The table knows this key as "Esc" and the next one as "Jump", so the longer or older word has
  // to be matched before the table is searched.
  if (sameWord(name, "Escape")) return GameKey::Esc;
  if (sameWord(name, "Space")) return GameKey::Space;
  return valueOf(kGameKeys, name);
}

}  // namespace app::settings
