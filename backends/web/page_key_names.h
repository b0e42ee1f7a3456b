#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/settings.h"

// The keyboard's keys by the names the settings give them: the browser's
// KeyboardEvent.code ("KeyW", "Numpad8") named as the window names the same
// key ("W", "Keypad 8"), so that one [keys] list serves both. Pure, so it is
// tested without a browser.
namespace backends::web {

// The window's name for the key at `code`; nothing for a key it has none for.
std::optional<std::string_view> physicalKeyName(std::string_view code);
// Whether `name` is a key the page can see (names are matched without case).
bool pageKnowsKey(std::string_view name);

// The extra keys in force: a physical key's name and the text of the game's
// key it stands for.
struct PageExtraKey {
  std::string name;
  std::string keyText;
  bool operator==(const PageExtraKey&) const = default;
};
std::vector<PageExtraKey> pageExtraKeys(const std::vector<app::settings::KeyBinding>& bindings);
// The game key text the key at `code` gives as an extra key, if it is one.
std::optional<std::string> extraKeyText(const std::vector<PageExtraKey>& keys,
                                        std::string_view code);

}  // namespace backends::web
