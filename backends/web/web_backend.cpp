#include "backends/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <deque>
#include <iostream>
#include <string>

#include "app/file_system.h"
#include "backends/headless/script_file.h"
#include "backends/web/browser_keys.h"
#include "backends/web/browser_pad.h"
#include "backends/web/page_key_names.h"
#include "backends/web/page_recording.h"
#include "backends/web/page_screenshot.h"
#include "backends/web/page_settings_record.h"
#include "backends/web/score_storage.h"
#include "backends/web/web_audio.h"
#include "backends/web/web_page.h"
#include "backends/window/key_strip.h"
#include "backends/window/options_drawing.h"
#include "backends/window/options_screen.h"
#include "backends/window/overlay.h"
#include "backends/window/pacing.h"
#include "backends/window/palette.h"
#include "backends/window/screenshot_name.h"
#include "backends/window/settings_keeper.h"
#include "backends/window/stick_mapping.h"
#include "platform/font8x8.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace backends::web {

namespace {

// Longest single sleep, so that the page stays responsive while idle.
constexpr int kWaitSliceMs = 10;
// Longest sleep towards a tick's deadline: a tick of play is one sleep, and
// a long wait still looks at a pad's buttons as often as a pause does.
constexpr int kTickSleepMs = 30;
// How often a hidden page looks whether it is shown again.
constexpr int kHiddenSliceMs = 100;
// While paused nothing moves: look often enough for a pad's buttons.
constexpr int kPausedSliceMs = 30;
constexpr int kMostButtons = 64;
// The pad's Back in the standard layout: with Start held, the options screen.
constexpr std::size_t kBackButton = 8;

// What the pad's buttons do on the options screen, in the standard layout.
std::optional<backends::window::OptionsInput> padOptionsInput(std::size_t button) {
  using backends::window::OptionsInput;
  switch (button) {
    case 12:
      return OptionsInput::Up;
    case 13:
      return OptionsInput::Down;
    case 14:
      return OptionsInput::Left;
    case 15:
      return OptionsInput::Right;
    case 0:
      return OptionsInput::Enter;
    case 1:
    case kBackButton:
    case kStartButton:
      return OptionsInput::Back;
    default:
      return std::nullopt;
  }
}

std::optional<backends::window::OptionsInput> keyOptionsInput(std::string_view code) {
  using backends::window::OptionsInput;
  if (code == "ArrowUp" || code == "Numpad8") return OptionsInput::Up;
  if (code == "ArrowDown" || code == "Numpad2") return OptionsInput::Down;
  if (code == "ArrowLeft" || code == "Numpad4") return OptionsInput::Left;
  if (code == "ArrowRight" || code == "Numpad6") return OptionsInput::Right;
  if (code == "Enter" || code == "NumpadEnter" || code == "Space") return OptionsInput::Enter;
  if (code == "Escape" || code == "Backspace") return OptionsInput::Back;
  return std::nullopt;
}

bool pageHidden() {
  EmscriptenVisibilityChangeEvent status{};
  return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden;
}

struct PadLook {
  platform::StickState stick;
  std::array<bool, kMostButtons> buttons{};
};

// Joystick A and the buttons of the first connected pad, if any.
PadLook readPad() {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return {};
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent pad{};
    if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) {
      continue;
    }
    PadLook look;
    const int numButtons = std::clamp(pad.numButtons, 0, kMostButtons);
    for (int b = 0; b < numButtons; ++b) look.buttons[b] = pad.digitalButton[b] != 0;
    const int numAxes = std::clamp(pad.numAxes, 0, 64);
    look.stick = backends::window::stickFromPad(padFromGamepad(
        std::span<const double>(pad.axis, static_cast<std::size_t>(numAxes)),
        std::span<const bool>(look.buttons.data(), static_cast<std::size_t>(numButtons))));
    return look;
  }
  return {};
}

EM_JS(void, pageAttachBackend, (void* backend), { Module.page.backend = backend; });
EM_JS(char*, pageSettingsText, (), {
  const text = Module.page.settingsRecordText();
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
EM_JS(int, pageStoreSettings, (const char* text, int store),
      { return Module.page.storeSettings(UTF8ToString(text), !!store) ? 1 : 0; });
EM_JS(void, pageRecordingChanged, (int on), { Module.page.recordingChanged(!!on); });

std::string takeString(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

// Joystick A from the page's touch stick, while it is there to be used.
EM_JS(int, pageTouchStick, (double* axes), {
  const stick = Module.page.touchStick ? Module.page.touchStick() : null;
  if (!stick) return 0;
  HEAPF64[axes >> 3] = stick.x;
  HEAPF64[(axes >> 3) + 1] = stick.y;
  return stick.jump ? 3 : 1;
});

EM_JS(int, pageTouchJoystickAtStart, (),
      { return Module.page.touch && Module.page.touch.joystickAtStart() ? 1 : 0; });

EM_JS(void, pageTouchAwaiting, (int playing), {
  if (Module.page.touchAwaiting) Module.page.touchAwaiting(playing != 0);
});

// The strip's keys as JSON for the page, and whether it shows.
EM_JS(void, pageShowStrip, (const char* keys, int shown), {
  if (Module.page.showStrip) Module.page.showStrip(JSON.parse(UTF8ToString(keys)), shown != 0);
});

EM_JS(void, pageAttachStrip, (void* owner), { Module.page.stripOwner = owner; });

EM_JS(int, pageTouchDevice, (), { return Module.page.touch && Module.page.touch.device ? 1 : 0; });

// A name between JSON's double quotes.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + '"';
}

std::string stripJson(const backends::window::KeyStrip& strip) {
  std::string out = "{\"awaiting\":" + std::to_string(static_cast<int>(strip.what())) +
                    ",\"picker\":" + (strip.pickerOpen() ? "true" : "false") + ",\"keys\":[";
  for (std::size_t i = 0; i < strip.keys().size(); ++i) {
    const auto& key = strip.keys()[i];
    if (i > 0) out += ',';
    out += "{\"name\":" + jsonString(key.name) + ",\"row\":" + std::to_string(key.row) + "}";
  }
  return out + "]}";
}

// The touch stick reads as a pad's left stick, and Jump as its A button.
platform::StickState readTouch() {
  std::array<double, 2> axes{};
  const int got = pageTouchStick(axes.data());
  if (got == 0) return {};
  const std::array<bool, 1> buttons{(got & 2) != 0};
  return backends::window::stickFromPad(padFromGamepad(axes, buttons));
}

}  // namespace

struct WebBackend::Impl {
  ScoreStorage scores;
  WebAudio audio;
  backends::window::Pacer pacer;
  PageSettings live;
  mutable backends::window::SettingsKeeper kept;
  std::vector<PageExtraKey> extraKeys;
  std::deque<std::string> typed;  // since the last pump
  // The page's strip offers Pause, as the page pauses.
  backends::window::KeyStrip strip{true};
  backends::window::StripVisibility visibility;
  bool stickPresent = false;  // a pad or the touch stick, at the last look
  // A pad connected, or a touch screen with the touch stick, as the page opens.
  bool padAtStart = readPad().stick.present || pageTouchJoystickAtStart() != 0;
  bool startHeld = false;  // the pad's Start, at the last look
  double start = emscripten_get_now();

  const platform::Screen* screen = nullptr;  // as last presented; the platform's, for the run
  bool cursorShown = false;
  bool pauseAsked = false;
  bool paused = false;
  std::optional<std::string> heldWhilePaused;  // the key whose release goes on
  bool goOn = false;

  std::optional<NextRun> nextRun;
  PageRecording* recording = nullptr;

  bool optionsAsked = false;
  std::optional<backends::window::OptionsScreen> options;  // while it is open
  std::optional<std::string> closingKey;                   // the key that closed it, until let go
  platform::PlaySettings gameHas;  // control and sound as the game last learnt them

  Impl() {
    const RecordRead read = readRecord(takeString(pageSettingsText()));
    if (read.problem) std::cerr << "mopster: " << *read.problem << "; the defaults are used\n";
    adopt(read.settings);
    kept = backends::window::SettingsKeeper(
        live.settings,
        [this](const app::settings::Settings&, const app::settings::Settings& s,
               std::string& error) {
          PageSettings record = live;
          record.settings.control = s.control;
          record.settings.soundOn = s.soundOn;
          if (!pageStoreSettings(formatRecord(record).c_str(), 1)) {
            error = "the settings cannot be kept in this browser";
            return false;
          }
          live = record;
          return true;
        },
        [](const std::string& line) { std::cerr << "mopster: " << line << "\n"; });
  }

  // The settings in force, and what the page shows of them (page.settings).
  void adopt(const PageSettings& settings) {
    live = settings;
    extraKeys = pageExtraKeys(live.settings.keys);
    audio.setVolume(live.settings.volume);
    pageStoreSettings(formatRecord(live).c_str(), 0);
  }

  // The page changed page.settings and kept them: take them, or keep what
  // was in force when they cannot be read.
  void settingsChanged() {
    const RecordRead read = readRecord(takeString(pageSettingsText()));
    if (read.problem) {
      std::cerr << "mopster: " << *read.problem << "; the settings stay as they were\n";
      pageStoreSettings(formatRecord(live).c_str(), 1);
      return;
    }
    adopt(read.settings);
    kept.keep(live.settings);  // the menu's S and C then start from these
    showFrame();
  }

  double wallMs() const { return emscripten_get_now() - start; }

  static KeyEvent keyOf(const EmscriptenKeyboardEvent* e) {
    return {e->key, e->code, e->ctrlKey != 0, e->altKey != 0, e->metaKey != 0};
  }

  static EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto* impl = static_cast<Impl*>(self);
    const KeyEvent key = keyOf(e);
    if (isFullscreenChord(key)) {
      if (!e->repeat) toggleFullscreen();
      return EM_TRUE;
    }
    if (isScreenshotKey(key)) {
      if (!e->repeat) impl->screenshot();
      return EM_TRUE;
    }
    if (impl->options) {
      impl->optionsKey(key, e->repeat != 0);
      return EM_TRUE;
    }
    if (key.code == "F2") {  // the options screen: the game reads no function key
      impl->optionsAsked = true;
      if (impl->paused) impl->goOn = true;
      return EM_TRUE;
    }
    if (impl->closingKey == std::string_view(key.code)) return EM_TRUE;  // its repeat
    if (impl->paused) {
      // Only a press and its release go on; the key is not the game's.
      if (!e->repeat && !isModifierKey(key)) impl->heldWhilePaused = std::string(key.code);
      return browserKeepsKey(key) && !impl->heldWhilePaused ? EM_FALSE : EM_TRUE;
    }
    if (isPauseKey(key)) {
      impl->pauseAsked = true;
      return EM_TRUE;
    }
    if (!key.ctrl && !key.alt && !key.meta) {
      if (auto text = extraKeyText(impl->extraKeys, key.code)) {
        impl->typed.push_back(*text);
        return EM_TRUE;
      }
    }
    if (auto text = keyForEvent(key)) impl->typed.push_back(*text);
    return browserKeepsKey(key) ? EM_FALSE : EM_TRUE;
  }

  static EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto* impl = static_cast<Impl*>(self);
    if (impl->paused && impl->heldWhilePaused == std::string_view(e->code)) impl->goOn = true;
    if (impl->closingKey == std::string_view(e->code)) impl->closingKey.reset();
    return EM_FALSE;
  }

  static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* self) {
    fitPicture(static_cast<Impl*>(self)->live.settings.scaling);
    return EM_FALSE;
  }

  // Losing the focus or the tab being hidden pauses, unless the setting says not.
  static EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* self) {
    auto* impl = static_cast<Impl*>(self);
    if (impl->live.settings.pauseOnFocusLoss) impl->pauseAsked = true;
    return EM_FALSE;
  }

  static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto* impl = static_cast<Impl*>(self);
    if (e->hidden && impl->live.settings.pauseOnFocusLoss) impl->pauseAsked = true;
    return EM_FALSE;
  }

  void showStrip() { pageShowStrip(stripJson(strip).c_str(), visibility.shown() ? 1 : 0); }

  // A tap on the strip's key `index`: its key text goes where a key press's
  // goes; the Code key opens or closes the picker.
  void tapStrip(int index) {
    if (index < 0 || !visibility.shown()) return;
    if (paused) {  // a tap ends a pause, as a key does, and types nothing
      goOn = true;
      return;
    }
    const auto key = strip.type(static_cast<std::size_t>(index));
    if (key && key->action == backends::window::StripAction::Type) typed.push_back(key->text);
    if (key && key->action == backends::window::StripAction::Pause) pauseAsked = true;
    showStrip();
  }

  void listen() {
    pageAttachStrip(this);
    // A touch device has no keyboard in use when the page opens.
    if (pageTouchDevice() != 0) visibility.touched();
    showStrip();
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, this, EM_TRUE, &Impl::onKeyDown);
    emscripten_set_keyup_callback(window, this, EM_TRUE, &Impl::onKeyUp);
    emscripten_set_resize_callback(window, this, EM_FALSE, &Impl::onResize);
    emscripten_set_blur_callback(window, this, EM_FALSE, &Impl::onBlur);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &Impl::onVisibility);
  }

  void unlisten() {
    pageAttachStrip(nullptr);
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, nullptr);
    emscripten_set_resize_callback(window, nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(window, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  }

  void screenshot() {
    if (!screen) return;
    std::tm local{};
    app::localTime(std::time(nullptr), local);
    downloadPicture(screenshotPicture(*screen, shownPicture(), live.settings),
                    backends::window::screenshotName(local));
  }

  // The picture in the palette, with the cursor (when it blinks on), the
  // pause notice and the options screen drawn over it in the palette too.
  platform::Picture shownPicture() {
    cursorShown = screen->cursorVisible() && backends::window::cursorShowsAt(wallMs());
    const app::settings::Palette palette = live.settings.palette;
    platform::Picture under = backends::window::renderInPalette(*screen, palette);
    if (!cursorShown && !paused && !options) return under;
    platform::Picture drawn = under;
    platform::PictureRect area;
    if (cursorShown) {
      area = backends::window::drawCursor(drawn, {screen->cursorRow(), screen->cursorColumn()});
    }
    if (paused) {
      const platform::PictureRect notice = backends::window::drawPausedNotice(drawn);
      area = area.empty() ? notice : platform::unite(area, notice);
    }
    if (options) {
      const platform::PictureRect box = backends::window::drawOptions(drawn, *options);
      area = area.empty() ? box : platform::unite(area, box);
    }
    if (palette != app::settings::Palette::Standard) {
      backends::window::drawnInPalette(drawn, under, area, palette);
    }
    return drawn;
  }

  void showFrame() {
    if (screen) showPicture(shownPicture(), live.settings.scaling);
  }

  void blinkIfDue() {
    if (screen && screen->cursorVisible() &&
        backends::window::cursorShowsAt(wallMs()) != cursorShown)
      showFrame();
  }

  // Game time stands still until a key or a pad button has been pressed and
  // let go (so that nothing of it reaches the game); the speaker holds its
  // place. A game the player asks for meanwhile ends it.
  void holdPause() {
    pauseAsked = false;
    paused = true;
    heldWhilePaused.reset();
    goOn = false;
    const double pausedAt = wallMs();
    audio.hold(true);
    showFrame();
    std::array<bool, kMostButtons> before = readPad().buttons;
    std::optional<std::size_t> heldButton;
    while (!goOn && !nextRun) {
      emscripten_sleep(pageHidden() ? kHiddenSliceMs : kPausedSliceMs);
      const std::array<bool, kMostButtons> now = readPad().buttons;
      for (std::size_t b = 0; b < now.size(); ++b) {
        if (now[b] && !before[b]) heldButton = b;
      }
      if (now[kBackButton] && !before[kBackButton] && now[kStartButton]) {
        optionsAsked = true;  // the options screen takes the pause's place
        goOn = true;
      }
      if (heldButton && !now[*heldButton]) goOn = true;
      before = now;
      blinkIfDue();
    }
    startHeld = before[kStartButton];
    pauseAsked = false;
    paused = false;
    heldWhilePaused.reset();
    pacer.hold(wallMs() - pausedAt);
    audio.hold(false);
    showFrame();
  }

  // A change on the options screen: in force, shown and kept at once.
  void optionsChanged() {
    PageSettings record = live;
    record.settings = options->settings();
    adopt(record);
    kept.keep(record.settings);
    showFrame();
  }

  void optionsInput(backends::window::OptionsInput input) {
    if (options->apply(input)) optionsChanged();
    showFrame();
  }

  void optionsKey(const KeyEvent& key, bool repeat) {
    if (options->awaitingKey() && key.code != "Escape") {
      if (repeat || isModifierKey(key)) return;
      const std::optional<std::string_view> name = physicalKeyName(key.code);
      if (options->bindKey(name ? std::string(*name) : std::string())) optionsChanged();
      showFrame();
      return;
    }
    if (key.code == "F2") {
      options->apply(backends::window::OptionsInput::Back);
    } else if (auto input = keyOptionsInput(key.code)) {
      optionsInput(*input);
    }
    if (options->closed()) closingKey = std::string(key.code);
  }

  // A tap or click at a point of the canvas, in its own pixels.
  void optionsTap(int x, int y) {
    if (!options) return;
    if (auto at = pictureAt(x, y, live.settings.scaling)) {
      if (options->choose(backends::window::optionsLineAt(*options, at->width, at->x, at->y)))
        optionsChanged();
      showFrame();
    }
  }

  // The options screen over the game, which stands still as in a pause.
  void holdOptions() {
    optionsAsked = false;
    pauseAsked = false;
    closingKey.reset();
    const double openedAt = wallMs();
    audio.hold(true);
    options.emplace(live.settings, backends::window::OptionsHost::Page);
    showFrame();
    std::array<bool, kMostButtons> before = readPad().buttons;
    std::optional<std::size_t> closingButton;
    while (!options->closed() && !nextRun) {
      emscripten_sleep(pageHidden() ? kHiddenSliceMs : kPausedSliceMs);
      const std::array<bool, kMostButtons> now = readPad().buttons;
      for (std::size_t b = 0; b < now.size() && !options->closed(); ++b) {
        if (!now[b] || before[b]) continue;
        if (auto input = padOptionsInput(b)) optionsInput(*input);
        if (options->closed()) closingButton = b;
      }
      before = now;
    }
    options.reset();
    showFrame();
    // The button that closed it is not the game's while it is held.
    while (closingButton && before[*closingButton] && !nextRun) {
      emscripten_sleep(kPausedSliceMs);
      before = readPad().buttons;
    }
    startHeld = before[kStartButton];
    pacer.hold(wallMs() - openedAt);
    audio.hold(false);
  }

  void drain(platform::Input& input) {
    if (nextRun) throw platform::QuitRequested{};
    const PadLook pad = readPad();
    if (pad.buttons[kStartButton] && !startHeld) pauseAsked = true;
    startHeld = pad.buttons[kStartButton];
    // What comes after a pause or options request waits for it.
    if (pauseAsked) holdPause();
    if (optionsAsked) holdOptions();
    if (nextRun) throw platform::QuitRequested{};
    for (auto& key : typed) input.keys.push(std::move(key));  // a full buffer drops it
    typed.clear();
    // A pad owns joystick A while it is connected, the touch stick while it
    // shows, and each takes it along when it goes; without either, a
    // script's stick stays as the script set it.
    const PadLook after = paused ? readPad() : pad;
    platform::StickState stick = after.stick;
    if (!stick.present) stick = readTouch();
    if (stick.present || stickPresent) input.stick = stick;
    stickPresent = stick.present;
    blinkIfDue();
    scores.keepIfChanged(wallMs());
  }

  // Gives the browser its turn for `ms`; a hidden page that does not pause
  // waits until it is shown again, and the pacer then forgives the time it
  // was away.
  void sleep(platform::Input& input, int ms) {
    emscripten_sleep(static_cast<unsigned>(std::max(1, ms)));
    while (pageHidden() && !pauseAsked && !nextRun) emscripten_sleep(kHiddenSliceMs);
    drain(input);
  }

  void askRecording(bool on) {
    if (!on) {
      if (recording) recording->end(false);
      pageRecordingChanged(0);
      return;
    }
    if (recording && recording->active()) return;
    nextRun = NextRun{NextRun::Kind::Record, {}};
  }

  void askWatch(std::string_view bytes) {
    try {
      backends::headless::ScriptText read = backends::headless::readScript(bytes);
      if (read.cutLine > 0) {
        std::cerr << "mopster: " << backends::headless::cutMessage("the recording", read.cutLine)
                  << "\n";
      }
      nextRun = NextRun{NextRun::Kind::Watch, std::move(read.script)};
    } catch (const backends::headless::ScriptError& e) {
      std::cerr << "mopster: the recording cannot be watched: " << e.what() << "\n";
    }
  }
};

WebBackend::WebBackend() : impl_(std::make_unique<Impl>()) {
  pageAttachBackend(this);
  impl_->listen();
  impl_->start = emscripten_get_now();
  impl_->gameHas = impl_->kept.inForce();
}

WebBackend::~WebBackend() {
  pageAttachBackend(nullptr);
  impl_->unlisten();
}

platform::AudioOut* WebBackend::audio() {
  return &impl_->audio;
}

const std::filesystem::path& WebBackend::scoreFolder() const {
  return impl_->scores.folder();
}

void WebBackend::pump(platform::Input& input, const platform::GameClock&) {
  impl_->drain(input);
}

void WebBackend::sleepUntil(platform::Input& input, const platform::GameClock& clock) {
  const double target = impl_->pacer.deadline(clock.gameMs, impl_->wallMs());
  impl_->drain(input);
  // An absolute deadline: oversleeping one tick never carries over into the
  // next. Less than a millisecond short is close enough. A pause moves it.
  for (double left = target - impl_->wallMs(); left >= 1.0;) {
    const double offset = impl_->pacer.offset();
    impl_->sleep(input, static_cast<int>(std::min(left, double{kTickSleepMs})));
    left = target + (impl_->pacer.offset() - offset) - impl_->wallMs();
  }
}

double WebBackend::idle(platform::Input& input, const platform::GameClock& clock) {
  impl_->sleep(input, kWaitSliceMs);
  return std::max(clock.gameMs, impl_->pacer.gameTimeAt(impl_->wallMs()));
}

void WebBackend::present(const platform::Screen& screen) {
  impl_->screen = &screen;
  impl_->showFrame();
}

void WebBackend::setPalette(app::settings::Palette palette) {
  if (palette == impl_->live.settings.palette) return;
  impl_->live.settings.palette = palette;
  impl_->showFrame();
}

void WebBackend::setVolume(int percent) {
  impl_->live.settings.volume = percent;
  impl_->audio.setVolume(percent);
}

void WebBackend::openOptions() {
  if (impl_->options) return;
  impl_->optionsAsked = true;
  if (impl_->paused) impl_->goOn = true;
}

void WebBackend::optionsTap(int x, int y) {
  impl_->optionsTap(x, y);
}

double WebBackend::wallMs() const {
  return impl_->wallMs();
}

platform::PlaySettings WebBackend::playSettings() const {
  impl_->gameHas = impl_->kept.playSettings([this] { return impl_->padAtStart; });
  return impl_->gameHas;
}

void WebBackend::keepSettings(bool joystickControl, bool soundOn) {
  impl_->kept.keepPlaySettings(joystickControl, soundOn);
  impl_->gameHas = impl_->kept.inForce();
}

bool WebBackend::playChangeWaiting() const {
  return impl_->kept.inForce() != impl_->gameHas;
}

platform::PlaySettings WebBackend::takePlayChange() {
  const platform::PlaySettings change = impl_->kept.changeFrom(impl_->gameHas);
  impl_->gameHas = impl_->kept.inForce();
  return change;
}

std::optional<WebBackend::NextRun> WebBackend::takeNextRun() {
  std::optional<NextRun> next = std::move(impl_->nextRun);
  impl_->nextRun.reset();
  return next;
}

void WebBackend::screenshot() {
  impl_->screenshot();
}

void WebBackend::askRecording(bool on) {
  impl_->askRecording(on);
}

void WebBackend::askWatch(std::string_view bytes) {
  impl_->askWatch(bytes);
}

void WebBackend::settingsChanged() {
  impl_->settingsChanged();
}

void WebBackend::setRecording(PageRecording* recording) {
  impl_->recording = recording;
  pageRecordingChanged(recording && recording->active() ? 1 : 0);
}

void WebBackend::awaiting(platform::Awaiting what) {
  impl_->strip.awaiting(what);
  impl_->showStrip();
  pageTouchAwaiting(what == platform::Awaiting::Play ? 1 : 0);
}

}  // namespace backends::web

// The page's own controls reach the game through these, and the strip's
// taps through mopster_strip_tap and mopster_strip_input, with
// Module.page.backend: F12's button, the Record switch, the Watch button,
// page.saveSettings(), and the palette by its place in the list (standard,
// alternate, green, amber, white) and the volume 0..100, in force at once.
extern "C" {

EMSCRIPTEN_KEEPALIVE void mopster_page_screenshot(backends::web::WebBackend* backend) {
  if (backend) backend->screenshot();
}

EMSCRIPTEN_KEEPALIVE void mopster_page_record(backends::web::WebBackend* backend, int on) {
  if (backend) backend->askRecording(on != 0);
}

// Takes `bytes` (from malloc) and frees them.
EMSCRIPTEN_KEEPALIVE void mopster_page_watch(backends::web::WebBackend* backend, char* bytes,
                                             int size) {
  if (backend && bytes && size >= 0)
    backend->askWatch(std::string_view(bytes, static_cast<std::size_t>(size)));
  std::free(bytes);
}

EMSCRIPTEN_KEEPALIVE void mopster_settings_changed(backends::web::WebBackend* backend) {
  if (backend) backend->settingsChanged();
}

// The game's 8x8 glyph of a character, for the page to letter its keys with.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* mopster_glyph(int character) {
  return platform::glyph(static_cast<std::uint8_t>(character)).data();
}

EMSCRIPTEN_KEEPALIVE void mopster_strip_tap(backends::web::WebBackend::Impl* owner, int index) {
  if (owner) owner->tapStrip(index);
}

EMSCRIPTEN_KEEPALIVE void mopster_strip_input(backends::web::WebBackend::Impl* owner, int touch) {
  if (!owner) return;
  const bool was = owner->visibility.shown();
  if (touch != 0) {
    owner->visibility.touched();
  } else {
    owner->visibility.keyPressed();
  }
  if (owner->visibility.shown() != was) owner->showStrip();
}

EMSCRIPTEN_KEEPALIVE void mopster_set_palette(backends::web::WebBackend* backend, int palette) {
  if (!backend || palette < 0 || palette > static_cast<int>(app::settings::Palette::White)) return;
  backend->setPalette(static_cast<app::settings::Palette>(palette));
}

EMSCRIPTEN_KEEPALIVE void mopster_set_volume(backends::web::WebBackend* backend, int percent) {
  if (backend) backend->setVolume(percent);
}

EMSCRIPTEN_KEEPALIVE void mopster_page_options(backends::web::WebBackend* backend) {
  if (backend) backend->openOptions();
}

// A tap or click on the canvas, in its own pixels.
EMSCRIPTEN_KEEPALIVE void mopster_page_tap(backends::web::WebBackend* backend, int x, int y) {
  if (backend) backend->optionsTap(x, y);
}
}
