#include "frontend/menu_keys.h"

#include <cctype>

#include "engine/game_state.h"
#include "frontend/menu.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace frontend {

namespace {

// A room-start code is four keys; a fifth throws away all of them.
constexpr std::size_t kLongestCode = 4;

// The command letter of an ordinary key, upper case; 0 for anything else. An
// extended key is never a command, though its scan code may read as a letter
// (the down arrow is NUL and "P").
char commandLetter(std::string_view key) {
  if (key.size() != 1) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
}

}  // namespace

MenuAction handleMenuKey(platform::Platform& platform, engine::GameState& s, std::string_view key) {
  if (key.empty()) return MenuAction::WaitAgain;
  platform::Screen& screen = platform.screen();
  switch (commandLetter(key)) {
    case platform::keys::kEsc:
      screen.leave();
      platform.event("exit");
      return MenuAction::Exit;
    case 'S':
      platform.sound().stop();
      s.soundOn = !s.soundOn;
      platform.keepSettings(s.joystickMode, s.soundOn);
      drawMenuLines(screen, s, kMenuSoundRow);
      s.typedCode.clear();
      return MenuAction::WaitAgain;
    case 'C':
      platform.sound().stop();
      s.joystickMode = !s.joystickMode;
      platform.keepSettings(s.joystickMode, s.soundOn);
      drawMenuLines(screen, s, kMenuControlRow);
      s.typedCode.clear();
      return MenuAction::WaitAgain;
    case 'P':
      s.titleDone = true;
      platform.sound().stop();
      return MenuAction::Play;
    case 'V':
      s.titleDone = true;
      platform.sound().stop();
      return MenuAction::View;
    default:
      s.typedCode += key;
      if (s.typedCode.size() > kLongestCode) s.typedCode.clear();
      return MenuAction::WaitAgain;
  }
}

}  // namespace frontend
