/*
 * Checks the two steps by which extra keys play the game. resolveKeys turns bindings from the
 * settings, a key name with a game key, into pairs of an SDL scancode and the text that game key
 * gives. KeyboardReader takes such pairs, is fed SDL events built by hand, and fills a KeyBuffer,
 * from which the test pops the texts in order.
 */
#include "platform/sdl/key_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dummy_drivers.h"
#include "platform/sdl/sdl_keyboard.h"

namespace platform::sdl {
namespace {

using settings::GameKey;
using settings::KeyBinding;

TEST(KeyMap, PhysicalKeysFindTheirScancodesAndGameKeysTheirTexts) {
  std::vector<std::string> unknown;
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
  // The pairs keep the order of the bindings, and a name that fits no key adds none, so nine
  // bindings give eight pairs. The lower-case "a" still finds SDL_SCANCODE_A.
  const std::vector<ExtraKey> expected{
      {SDL_SCANCODE_W, keys::extended(keys::kUp)},
      {SDL_SCANCODE_A, keys::extended(keys::kLeft)},
      {SDL_SCANCODE_KP_3, keys::extended(keys::kPgDn)},
      {SDL_SCANCODE_LSHIFT, " "},
      {SDL_SCANCODE_Q, keys::ordinary(keys::kEsc)},
      {SDL_SCANCODE_X, keys::extended(keys::kEnd)},
      {SDL_SCANCODE_D, keys::extended(keys::kRight)},
      {SDL_SCANCODE_S, keys::extended(keys::kDown)},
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
  // The event starts zeroed and the copy stops one byte short of the array, so the text ends in a
  // NUL whatever its length.
  std::strncpy(e.text.text, t, sizeof(e.text.text) - 1);
  return e;
}

TEST(KeyMap, AnAddedKeyTypesItsGameKeyAndNotItsOwnCharacter) {
  testing::useDummyDrivers();
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  KeyboardReader reader;
  reader.setExtraKeys({{SDL_SCANCODE_W, keys::extended(keys::kUp)}, {SDL_SCANCODE_LSHIFT, " "}});
  KeyBuffer buffer;
  // W (which types "w"), Left Shift (which types nothing), then b and the
  // arrow key itself, still the game's.
  for (const SDL_Event& e :
       {keyDown(SDL_SCANCODE_W), text("w"), keyDown(SDL_SCANCODE_LSHIFT), keyDown(SDL_SCANCODE_B),
        text("b"), keyDown(SDL_SCANCODE_UP), keyDown(SDL_SCANCODE_W, KMOD_LCTRL), text("w")}) {
    reader.handle(e, buffer);
  }
  std::vector<std::string> polled;
  // An empty string from pop marks the end of the buffer.
  for (std::string k = buffer.pop(); !k.empty(); k = buffer.pop()) polled.push_back(k);
  // Eight events leave four texts. The "w" typed after W is swallowed, and "b" comes once, though
  // B sends both a key-down and a text. Control with W adds nothing, nor does the "w" after it.
  EXPECT_EQ(polled, (std::vector<std::string>{keys::extended(keys::kUp), " ", "b",
                                              keys::extended(keys::kUp)}));
  SDL_Quit();
}

}  // namespace
}  // namespace platform::sdl
