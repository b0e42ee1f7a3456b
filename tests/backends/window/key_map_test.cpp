/*
 * Covers both halves of the added-key path: resolveKeys turns key names into scancodes paired with
 * key texts, and KeyboardReader uses such pairs to fill a KeyBuffer. The first test runs without
 * SDL_Init and compares the whole list, order included. The second hands built events straight to
 * the reader, past SDL's queue, then drains the buffer to see what the game would get.
 */
#include "backends/window/key_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backends/window/sdl_keyboard.h"
#include "dummy_drivers.h"

namespace backends::window {
namespace {

using app::settings::GameKey;
using app::settings::KeyBinding;

TEST(KeyMap, PhysicalKeysFindTheirScancodesAndGameKeysTheirTexts) {
  std::vector<std::string> unknown;
  // A name matches whatever its case ("a" finds SDL_SCANCODE_A), and an unknown one goes to the
  // second list without stopping the rest: nine bindings give eight keys.
  const auto got = resolveKeys({{"W", GameKey::Up},
                                {"a", GameKey::Left},
                                {"Keypad 3", GameKey::PgDn},
                                {"Left Shift", GameKey::Space},
                                {"Hyper Jump", GameKey::Esc},
                                {"Q", GameKey::Esc},
                                {"X", GameKey::End},
                                {"D", GameKey::Right},
                                {"S", GameKey::Down}},
                               unknown);
  const std::vector<ExtraKey> expected{
      {SDL_SCANCODE_W, platform::keys::extended(platform::keys::kUp)},
      {SDL_SCANCODE_A, platform::keys::extended(platform::keys::kLeft)},
      {SDL_SCANCODE_KP_3, platform::keys::extended(platform::keys::kPgDn)},
      {SDL_SCANCODE_LSHIFT, " "},
      {SDL_SCANCODE_Q, platform::keys::ordinary(platform::keys::kEsc)},
      {SDL_SCANCODE_X, platform::keys::extended(platform::keys::kEnd)},
      {SDL_SCANCODE_D, platform::keys::extended(platform::keys::kRight)},
      {SDL_SCANCODE_S, platform::keys::extended(platform::keys::kDown)},
  };
  EXPECT_EQ(got, expected);
  EXPECT_EQ(unknown, std::vector<std::string>{"Hyper Jump"});
}

SDL_Event keyDown(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event text(const char* t) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event starts zeroed and at most size - 1 bytes are copied, so the text stays terminated.
  std::strncpy(e.text.text, t, sizeof(e.text.text) - 1);
  return e;
}

TEST(KeyMap, AnAddedKeyTypesItsGameKeyAndNotItsOwnCharacter) {
  testing::useDummyDrivers();
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  KeyboardReader reader;
  reader.setExtraKeys({{SDL_SCANCODE_W, platform::keys::extended(platform::keys::kUp)},
                       {SDL_SCANCODE_LSHIFT, " "}});
  platform::KeyBuffer buffer;
  // W (which types "w"), Left Shift (which types nothing), then b and the
  // arrow key itself, still the game's.
  for (const SDL_Event& e :
       {keyDown(SDL_SCANCODE_W), text("w"), keyDown(SDL_SCANCODE_LSHIFT), keyDown(SDL_SCANCODE_B),
        text("b"), keyDown(SDL_SCANCODE_UP), keyDown(SDL_SCANCODE_W, KMOD_LCTRL), text("w")}) {
    reader.handle(e, buffer);
  }
  std::vector<std::string> polled;
  // An empty string from pop ends the drain; the " " that Left Shift types is not empty and does
  // not stop it early.
  for (std::string k = buffer.pop(); !k.empty(); k = buffer.pop()) polled.push_back(k);
  // Eight events leave four texts. The last Up is the arrow key's own, so W with Ctrl held adds
  // neither an Up nor the "w" after it.
  EXPECT_EQ(polled, (std::vector<std::string>{platform::keys::extended(platform::keys::kUp), " ",
                                              "b", platform::keys::extended(platform::keys::kUp)}));
  SDL_Quit();
}

}  // namespace
}  // namespace backends::window
