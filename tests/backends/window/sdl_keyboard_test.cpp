/*
 * Feeds made-up SDL events to a backend opened on the dummy drivers and checks what the game would
 * see. Events go into SDL's own queue, the backend's pump moves them into input.keys, and drain
 * empties that buffer for comparison with the expected codes. Nothing arrives until a pump, so the
 * tests push first and pump afterwards. Quit events and Alt+Enter take the same road but end in an
 * exception or a change of window flags instead of a key. The last test needs no window and calls
 * keysForText directly.
 */
#include "backends/window/sdl_keyboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backends/window/sdl_backend.h"
#include "dummy_drivers.h"

namespace backends::window {
namespace {

using platform::keys::extended;
using platform::keys::ordinary;

// A key typed on the window as SDL reports it: a key press, then for a key
// that types a character, its text.
struct Typed {
  SDL_Scancode scancode;
  // KMOD_ bits carried by the key press alone; pushing an event does not change the modifier state
  // SDL itself keeps.
  Uint16 mod;
  const char* text;  // null: the key types nothing
};

// The ASSERTs need a function returning void, and a failure leaves only this function: the calling
// test runs on and then fails on its missing keys. SDL_PushEvent copies the event, so the locals
// may go afterwards.
void pushTyped(const Typed& t) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.state = SDL_PRESSED;
  down.key.keysym.scancode = t.scancode;
  down.key.keysym.sym = SDL_GetKeyFromScancode(t.scancode);
  down.key.keysym.mod = t.mod;
  ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
  if (t.text) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // strncpy adds no terminator when it cuts a long text short; copying one byte less than the
    // array into a zeroed event keeps the last byte zero.
    std::strncpy(text.text.text, t.text, sizeof(text.text.text) - 1);
    ASSERT_EQ(SDL_PushEvent(&text), 1) << SDL_GetError();
  }
}

// Makes a key readable in a failure message: bytes outside 32..126 become a backslash and their
// decimal value, so byte 13 shows as \13. The loop variable is unsigned, so that byte 0xC3 gives
// \195 and not a negative number.
std::string shown(const std::string& key) {
  std::string out;
  for (unsigned char c : key)
    out += (c < 32 || c > 126) ? "\\" + std::to_string(c) : std::string(1, char(c));
  return out;
}

// Takes the keys out in the order they are popped and leaves the buffer empty, so that one case's
// keys cannot take up room in the next.
std::vector<std::string> drain(platform::Input& input) {
  std::vector<std::string> out;
  while (input.keys.size() > 0) out.push_back(input.keys.pop());
  return out;
}

TEST(SdlKeyboard, KeysOnTheWindowReachTheTypeAheadBufferAsPcCodes) {
  struct Case {
    const char* what;
    std::vector<Typed> typed;
    // May be shorter than typed: F1, F10 and F11 are pressed, but only two codes are expected, as
    // F11 has none.
    std::vector<std::string> polled;
  };
  const Uint16 none = KMOD_NONE;
  const std::vector<Case> cases{
      {"arrows",
       {{SDL_SCANCODE_LEFT, none, nullptr},
        {SDL_SCANCODE_RIGHT, none, nullptr},
        {SDL_SCANCODE_UP, none, nullptr},
        {SDL_SCANCODE_DOWN, none, nullptr}},
       {extended(75), extended(77), extended(72), extended(80)}},
      {"the rest of the cursor block",
       {{SDL_SCANCODE_HOME, none, nullptr},
        {SDL_SCANCODE_END, none, nullptr},
        {SDL_SCANCODE_PAGEUP, none, nullptr},
        {SDL_SCANCODE_PAGEDOWN, none, nullptr},
        {SDL_SCANCODE_INSERT, none, nullptr},
        {SDL_SCANCODE_DELETE, none, nullptr}},
       {extended(71), extended(79), extended(73), extended(81), extended(82), extended(83)}},
      {"function keys",
       {{SDL_SCANCODE_F1, none, nullptr},
        {SDL_SCANCODE_F10, none, nullptr},
        {SDL_SCANCODE_F11, none, nullptr}},
       {extended(59), extended(68)}},
      {"letters keep their case",
       {{SDL_SCANCODE_P, none, "p"},
        {SDL_SCANCODE_P, KMOD_LSHIFT, "P"},
        {SDL_SCANCODE_5, none, "5"},
        {SDL_SCANCODE_SPACE, none, " "}},
       {"p", "P", "5", " "}},
      {"keys that type no character",
       {{SDL_SCANCODE_RETURN, none, nullptr},
        {SDL_SCANCODE_KP_ENTER, none, nullptr},
        {SDL_SCANCODE_ESCAPE, none, nullptr},
        {SDL_SCANCODE_BACKSPACE, none, nullptr},
        {SDL_SCANCODE_TAB, none, nullptr}},
       {ordinary(13), ordinary(13), ordinary(27), ordinary(8), ordinary(9)}},
      {"characters the PC cannot type",
       {{SDL_SCANCODE_E, none, "\xC3\xA9"}, {SDL_SCANCODE_A, none, "a"}},
       {"a"}},
      {"Ctrl and Alt chords type nothing",
       {{SDL_SCANCODE_C, KMOD_LCTRL, "c"},
        {SDL_SCANCODE_X, KMOD_LALT, "x"},
        {SDL_SCANCODE_LEFT, KMOD_LCTRL, nullptr},
        {SDL_SCANCODE_Y, none, "y"}},
       {"y"}},
      {"AltGr still types", {{SDL_SCANCODE_Q, KMOD_RALT | KMOD_LCTRL, "@"}}, {"@"}},
      {"keypad without Num Lock is a cursor block",
       {{SDL_SCANCODE_KP_4, none, nullptr},
        {SDL_SCANCODE_KP_2, none, nullptr},
        {SDL_SCANCODE_KP_4, KMOD_NUM, "4"}},
       {extended(75), extended(80), "4"}},
      {"the whole keypad without Num Lock",
       {{SDL_SCANCODE_KP_7, none, nullptr},
        {SDL_SCANCODE_KP_8, none, nullptr},
        {SDL_SCANCODE_KP_9, none, nullptr},
        {SDL_SCANCODE_KP_4, none, nullptr},
        {SDL_SCANCODE_KP_6, none, nullptr},
        {SDL_SCANCODE_KP_1, none, nullptr},
        {SDL_SCANCODE_KP_2, none, nullptr},
        {SDL_SCANCODE_KP_3, none, nullptr},
        {SDL_SCANCODE_KP_0, none, nullptr},
        {SDL_SCANCODE_KP_PERIOD, none, nullptr}},
       // Home, Up, PgUp, Left, Right, End (Rix's step left), Down, PgDn
       // (his step right), Ins, Del
       {extended(71), extended(72), extended(73), extended(75), extended(77), extended(79),
        extended(80), extended(81), extended(82), extended(83)}},
  };
  auto backend = testing::openDummy();
  ASSERT_NE(backend, nullptr);
  platform::Input input;
  platform::GameClock clock;
  // Opening the window may have queued events of its own; this pump and the drain after it clear
  // them, so the first case starts with an empty buffer.
  backend->pump(input, clock);
  drain(input);
  for (const Case& c : cases) {
    for (const Typed& t : c.typed) pushTyped(t);
    backend->pump(input, clock);
    auto polled = drain(input);
    // Must be fatal: the loop below indexes both lists by the size of polled and would run past
    // the end of a shorter c.polled.
    ASSERT_EQ(polled.size(), c.polled.size()) << c.what;
    for (std::size_t i = 0; i < polled.size(); ++i) {
      EXPECT_EQ(polled[i], c.polled[i]) << c.what << ": key " << i << " is " << shown(polled[i])
                                        << ", wanted " << shown(c.polled[i]);
    }
  }
}

TEST(SdlKeyboard, AFullBufferDropsTheKeysTypedAfterIt) {
  auto backend = testing::openDummy();
  ASSERT_NE(backend, nullptr);
  platform::Input input;
  platform::GameClock clock;
  const std::string typed = "abcdefghijklmnopqrst";  // 20 keys
  for (char c : typed) {
    // One character as a terminated string. pushTyped copies it into the event, so it need not
    // outlive this pass. The scancode stays A throughout, so the letters that come out can only be
    // from the text.
    char text[2] = {c, 0};
    pushTyped({SDL_SCANCODE_A, KMOD_NONE, text});
  }
  backend->pump(input, clock);
  std::string polled;
  for (const auto& k : drain(input)) polled += k;
  // Of the twenty keys the buffer keeps the first fifteen, "abcdefghijklmno"; "pqrst" is lost, and
  // the older keys are not pushed out.
  EXPECT_EQ(polled, typed.substr(0, 15));
}

TEST(SdlKeyboard, ClosingTheWindowEndsTheProgram) {
  auto backend = testing::openDummy();
  ASSERT_NE(backend, nullptr);
  platform::Input input;
  platform::GameClock clock;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Each of the three calls gets its own quit event, since pump, idle and sleepUntil must each
  // notice it without help from the others.
  SDL_PushEvent(&quit);
  EXPECT_THROW(backend->pump(input, clock), platform::QuitRequested);
  SDL_PushEvent(&quit);
  EXPECT_THROW(backend->idle(input, clock), platform::QuitRequested);
  SDL_PushEvent(&quit);
  clock.gameMs = 50;
  EXPECT_THROW(backend->sleepUntil(input, clock), platform::QuitRequested);
}

TEST(SdlKeyboard, AltEnterTogglesFullScreenAndTypesNothing) {
  auto backend = testing::openDummy();
  ASSERT_NE(backend, nullptr);
  platform::Input input;
  platform::GameClock clock;
  auto fullscreen = [&] {
    // SDL_WINDOW_FULLSCREEN_DESKTOP is more than one bit and includes that of plain
    // SDL_WINDOW_FULLSCREEN, so the whole mask is compared; a test for non-zero would accept
    // either mode.
    return (SDL_GetWindowFlags(backend->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
  };
  ASSERT_FALSE(fullscreen());
  for (bool expected : {true, false}) {
    pushTyped({SDL_SCANCODE_RETURN, KMOD_LALT, nullptr});
    backend->pump(input, clock);
    EXPECT_EQ(fullscreen(), expected);
    // The streamed message is evaluated only when the check fails, so pop never runs on an empty
    // buffer here.
    EXPECT_EQ(input.keys.size(), 0u) << "Alt+Enter reached the game as " << shown(input.keys.pop());
  }
}

TEST(SdlKeyboard, TextTurnsIntoOneKeyPerPrintableCharacter) {
  struct Case {
    const char* text;
    std::vector<std::string> keys;
  };
  // The edges of the printable range: 126 is a key, 127 is not. A multi-byte UTF-8 character must
  // vanish whole, so the two bytes between x and y leave no stray key and do not stop the y.
  const std::vector<Case> cases{
      {"a", {"a"}},
      {"~", {"~"}},
      {"ab", {"a", "b"}},
      {"\x7F", {}},
      {"\xE2\x82\xAC", {}},  // DEL, the euro sign
      {"x\xC3\xBCy", {"x", "y"}},
  };
  for (const Case& c : cases) EXPECT_EQ(keysForText(c.text), c.keys) << shown(c.text);
}

}  // namespace
}  // namespace backends::window
