#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/settings/settings_file.h"
#include "backends/window/sdl_backend.h"
#include "backends/window/sdl_window.h"
#include "dummy_drivers.h"
#include "platform/screen.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "virtual_pad.h"

// The options screen in the real window backend, on SDL's dummy drivers:
// opened by F2 or by the pad, moved by keys, pad and mouse, its changes in
// force and in the settings file at once, nothing of it reaching the game.
namespace backends::window {
namespace {

namespace fs = std::filesystem;
using app::settings::GameKey;
using app::settings::Scaling;

struct Opened {
  std::unique_ptr<SdlBackend> backend;
  platform::Screen screen;  // presented once, so that a click finds the picture
};

std::unique_ptr<Opened> openWith(const std::optional<fs::path>& file,
                                 const app::settings::Settings& kept = {}) {
  testing::useDummyDrivers();
  WindowOptions options;
  options.scale = 1;  // a 320x240 window
  options.settings = kept;
  options.settingsFile = file;
  std::string error;
  auto opened = std::make_unique<Opened>();
  opened->backend = SdlBackend::open(options, error);
  EXPECT_NE(opened->backend, nullptr) << error;
  if (opened->backend) {
    opened->backend->playSettings();  // as the game's start-up asks
    opened->screen.enterGraphics();
    opened->backend->present(opened->screen);
  }
  return opened;
}

void pushKey(SDL_Scancode code, const char* text = nullptr) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.state = SDL_PRESSED;
  down.key.keysym.scancode = code;
  down.key.keysym.sym = SDL_GetKeyFromScancode(code);
  SDL_PushEvent(&down);
  if (text) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strncpy(typed.text.text, text, sizeof(typed.text.text) - 1);
    SDL_PushEvent(&typed);
  }
  SDL_Event up = down;
  up.type = SDL_KEYUP;
  up.key.state = SDL_RELEASED;
  SDL_PushEvent(&up);
}

void pushKeys(const std::vector<SDL_Scancode>& codes) {
  for (SDL_Scancode c : codes) pushKey(c);
}

// A left click at a point of the 320x240 window.
void pushClick(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// Two looks: SDL ends a look at the events it had when the last one began.
void pumpTwice(SdlBackend& backend, platform::Input& input) {
  backend.pump(input, platform::GameClock{});
  backend.pump(input, platform::GameClock{});
}

std::vector<std::string> drained(platform::KeyBuffer& keys) {
  std::vector<std::string> out;
  for (std::string k = keys.pop(); !k.empty(); k = keys.pop()) out.push_back(k);
  return out;
}

std::vector<SDL_Scancode> downs(int n) {
  return std::vector<SDL_Scancode>(static_cast<std::size_t>(n), SDL_SCANCODE_DOWN);
}

constexpr int kSoundLine = 1;
constexpr int kScalingLine = 3;
constexpr int kPaletteLine = 6;
constexpr int kKeyLeftLine = 7;
constexpr int kKeyUpLine = 9;

TEST(OptionsWindow, F2OpensItAndEveryChangeIsInForceAndKeptAtOnce) {
  testing_support::TempDir dir("options");
  const fs::path file = dir.path() / "mopster.ini";
  const std::string written = "# mine\n[game]\nsound = on\n";
  { std::ofstream(file, std::ios::binary) << written; }
  auto opened = openWith(file);
  ASSERT_NE(opened->backend, nullptr);
  SdlBackend& backend = *opened->backend;
  ASSERT_EQ(backend.gameWindow().pictureBox(), (Box{0, 0, 320, 240})) << "sharp fills the 4:3 box";

  pushKey(SDL_SCANCODE_F2);
  pushKeys(downs(kSoundLine));
  pushKey(SDL_SCANCODE_RETURN);  // sound off
  pushKey(SDL_SCANCODE_DOWN);
  pushKey(SDL_SCANCODE_LEFT);  // volume 90
  pushKey(SDL_SCANCODE_DOWN);
  pushKey(SDL_SCANCODE_RIGHT);  // integer
  pushKeys(downs(kPaletteLine - kScalingLine));
  pushKey(SDL_SCANCODE_RETURN);  // alternate
  pushKey(SDL_SCANCODE_UP);
  pushKey(SDL_SCANCODE_SPACE);  // pause on focus loss: no
  pushKey(SDL_SCANCODE_ESCAPE);
  platform::Input input;
  backend.pump(input, platform::GameClock{});

  EXPECT_EQ(drained(input.keys), std::vector<std::string>{}) << "a key reached the game";
  app::settings::Settings want;
  want.soundOn = false;
  want.volume = 90;
  want.scaling = Scaling::Integer;
  want.palette = app::settings::Palette::Alternate;
  want.pauseOnFocusLoss = false;
  EXPECT_EQ(backend.settings(), want);
  EXPECT_EQ(backend.gameWindow().pictureBox(), (Box{0, 20, 320, 200}))
      << "integer scaling is not in force";
  const auto read = app::settings::readSettingsFile(file);
  EXPECT_EQ(read.settings, want) << "the file holds another change";
  EXPECT_EQ(testing_support::fileBytes(file).substr(0, 7), "# mine\n") << "the comment was lost";

  // The game learns the sound it now has, once.
  ASSERT_TRUE(backend.playChangeWaiting());
  const platform::PlaySettings change = backend.takePlayChange();
  EXPECT_EQ(change.soundOn, std::optional<bool>(false));
  EXPECT_EQ(change.joystickControl, std::nullopt);
  EXPECT_FALSE(backend.playChangeWaiting());
}

TEST(OptionsWindow, NothingChangedTellsTheGameNothing) {
  auto opened = openWith(std::nullopt);
  ASSERT_NE(opened->backend, nullptr);
  // Control goes round to where it was: auto, keyboard, joystick, auto.
  pushKey(SDL_SCANCODE_F2);
  pushKeys({SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN, SDL_SCANCODE_F2});
  platform::Input input;
  opened->backend->pump(input, platform::GameClock{});
  EXPECT_EQ(opened->backend->settings().control, app::settings::Control::Auto);
  EXPECT_EQ(drained(input.keys), std::vector<std::string>{});
  EXPECT_FALSE(opened->backend->playChangeWaiting());
}

TEST(OptionsWindow, ControlChangedThereIsTheGamesControl) {
  auto opened = openWith(std::nullopt);
  ASSERT_NE(opened->backend, nullptr);
  pushKeys({SDL_SCANCODE_F2, SDL_SCANCODE_LEFT, SDL_SCANCODE_ESCAPE});  // auto to joystick
  platform::Input input;
  opened->backend->pump(input, platform::GameClock{});
  EXPECT_EQ(opened->backend->takePlayChange().joystickControl, std::optional<bool>(true));
  EXPECT_EQ(opened->backend->playSettings().joystickControl, std::optional<bool>(true));
}

TEST(OptionsWindow, AReboundKeyTypesItsGameKeyAndATakenOneIsRefused) {
  testing_support::TempDir dir("options");
  const fs::path file = dir.path() / "mopster.ini";
  auto opened = openWith(file);
  ASSERT_NE(opened->backend, nullptr);
  SdlBackend& backend = *opened->backend;
  pushKey(SDL_SCANCODE_F2);
  pushKeys(downs(kKeyLeftLine));
  pushKey(SDL_SCANCODE_RETURN);
  pushKey(SDL_SCANCODE_A, "a");  // Left is A too
  pushKeys(downs(kKeyUpLine - kKeyLeftLine));
  pushKey(SDL_SCANCODE_RETURN);
  pushKey(SDL_SCANCODE_RIGHT);   // refused: the game's Right
  pushKey(SDL_SCANCODE_A, "a");  // refused: Left's already
  pushKey(SDL_SCANCODE_ESCAPE);  // stops waiting for a key
  pushKey(SDL_SCANCODE_ESCAPE);  // closes
  platform::Input input;
  backend.pump(input, platform::GameClock{});
  const std::vector<app::settings::KeyBinding> want = {{"A", GameKey::Left}};
  EXPECT_EQ(backend.settings().keys, want);
  EXPECT_EQ(app::settings::readSettingsFile(file).settings.keys, want);
  EXPECT_EQ(drained(input.keys), std::vector<std::string>{}) << "a key reached the game";

  pushKey(SDL_SCANCODE_A, "a");
  pumpTwice(backend, input);
  EXPECT_EQ(drained(input.keys),
            std::vector<std::string>{platform::keys::extended(platform::keys::kLeft)});
}

TEST(OptionsWindow, AClickChangesTheLineUnderItAndClosesOnTheLast) {
  auto opened = openWith(std::nullopt);
  ASSERT_NE(opened->backend, nullptr);
  // 320x200 shown 320x240: a picture row is 1.2 window rows. The lines
  // start at picture row 19, 8 rows each.
  auto rowOf = [](int line) { return static_cast<int>((19 + 8 * line + 4) * 1.2); };
  pushKey(SDL_SCANCODE_F2);
  pushClick(100, rowOf(kSoundLine));
  pushClick(2, rowOf(kSoundLine));  // beside the box: nothing
  pushClick(100, rowOf(17));        // back to the game
  platform::Input input;
  opened->backend->pump(input, platform::GameClock{});
  EXPECT_FALSE(opened->backend->settings().soundOn);
  // Closed: a key now is the game's.
  pushKey(SDL_SCANCODE_X, "x");
  pumpTwice(*opened->backend, input);
  EXPECT_EQ(drained(input.keys), std::vector<std::string>{"x"});
}

TEST(OptionsWindow, TheGameStandsStillWhileItIsOpen) {
  auto opened = openWith(std::nullopt);
  ASSERT_NE(opened->backend, nullptr);
  SdlBackend& backend = *opened->backend;
  platform::Input input;
  platform::GameClock clock;
  clock.gameMs = backend.wallMs();
  backend.sleepUntil(input, clock);
  pushKey(SDL_SCANCODE_F2);
  std::thread closer([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pushKey(SDL_SCANCODE_ESCAPE);
  });
  const double wall0 = backend.wallMs();
  backend.pump(input, clock);
  closer.join();
  EXPECT_GE(backend.wallMs() - wall0, 290.0) << "the screen did not hold the game";
  const double before = backend.wallMs();
  clock.gameMs += 25;
  backend.sleepUntil(input, clock);
  EXPECT_GE(backend.wallMs() - before, 20.0) << "the time it was open was made up by racing";
}

TEST(OptionsWindow, StartHeldWithBackOpensItAndThePadMovesInIt) {
  auto opened = openWith(std::nullopt);
  ASSERT_NE(opened->backend, nullptr);
  SdlBackend& backend = *opened->backend;
  testing::VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  platform::Input input;
  backend.pump(input, platform::GameClock{});
  // Start pauses; Back while it is held opens the screen; then D-pad down
  // to Sound, A to turn it off, B to leave.
  std::thread player([&pad] {
    using std::chrono::milliseconds;
    const std::pair<SDL_GameControllerButton, bool> steps[] = {
        {SDL_CONTROLLER_BUTTON_BACK, true},       {SDL_CONTROLLER_BUTTON_BACK, false},
        {SDL_CONTROLLER_BUTTON_START, false},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, true},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, false}, {SDL_CONTROLLER_BUTTON_A, true},
        {SDL_CONTROLLER_BUTTON_A, false},         {SDL_CONTROLLER_BUTTON_B, true},
        {SDL_CONTROLLER_BUTTON_B, false}};
    for (const auto& [button, down] : steps) {
      std::this_thread::sleep_for(milliseconds(150));
      pad.button(button, down);
    }
  });
  pad.button(SDL_CONTROLLER_BUTTON_START, true);
  backend.pump(input, platform::GameClock{});
  player.join();
  EXPECT_FALSE(backend.settings().soundOn) << "the pad did not reach the options screen";
  EXPECT_EQ(drained(input.keys), std::vector<std::string>{}) << "Back typed Esc";
}

}  // namespace
}  // namespace backends::window
