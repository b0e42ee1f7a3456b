#include "backends/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <deque>
#include <string>

#include "backends/web/browser_keys.h"
#include "backends/web/browser_pad.h"
#include "backends/web/score_storage.h"
#include "backends/web/web_audio.h"
#include "backends/web/web_page.h"
#include "backends/window/key_strip.h"
#include "backends/window/pacing.h"
#include "backends/window/palette.h"
#include "backends/window/stick_mapping.h"
#include "platform/font8x8.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace backends::web {

namespace {

// Longest single sleep, so that the page stays responsive while idle.
constexpr int kWaitSliceMs = 10;
// How often a hidden page looks whether it is shown again.
constexpr int kHiddenSliceMs = 100;

EM_JS(void, pageAttachBackend, (void* backend), { Module.page.backend = backend; });

bool pageHidden() {
  EmscriptenVisibilityChangeEvent status{};
  return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden;
}

// Joystick A from the first connected pad, if any.
platform::StickState readPad() {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return {};
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent pad{};
    if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) {
      continue;
    }
    std::array<bool, 64> buttons{};
    const int numButtons = std::clamp(pad.numButtons, 0, 64);
    for (int b = 0; b < numButtons; ++b) buttons[b] = pad.digitalButton[b] != 0;
    const int numAxes = std::clamp(pad.numAxes, 0, 64);
    return backends::window::stickFromPad(padFromGamepad(
        std::span<const double>(pad.axis, static_cast<std::size_t>(numAxes)),
        std::span<const bool>(buttons.data(), static_cast<std::size_t>(numButtons))));
  }
  return {};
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
  std::deque<std::string> typed;  // since the last pump
  // The page has no pause to offer: a hidden page pauses by itself.
  backends::window::KeyStrip strip{false};
  backends::window::StripVisibility visibility;
  bool stickPresent = false;  // a pad or the touch stick, at the last look
  bool joystickAtStart = readPad().present || pageTouchJoystickAtStart() != 0;
  double start = emscripten_get_now();
  app::settings::Palette palette = app::settings::Palette::Standard;
  const platform::Screen* screen = nullptr;  // as last presented; the platform's, for the run

  double wallMs() const { return emscripten_get_now() - start; }

  static EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto* impl = static_cast<Impl*>(self);
    const KeyEvent key{e->key, e->code, e->ctrlKey != 0, e->altKey != 0, e->metaKey != 0};
    if (isFullscreenChord(key)) {
      if (!e->repeat) toggleFullscreen();
      return EM_TRUE;
    }
    if (auto text = keyForEvent(key)) impl->typed.push_back(*text);
    return browserKeepsKey(key) ? EM_FALSE : EM_TRUE;
  }

  static EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    fitPicture();
    return EM_FALSE;
  }

  void showStrip() { pageShowStrip(stripJson(strip).c_str(), visibility.shown() ? 1 : 0); }

  // A tap on the strip's key `index`: its key text goes where a key press's
  // goes; the Code key opens or closes the picker.
  void tapStrip(int index) {
    if (index < 0 || !visibility.shown()) return;
    const auto key = strip.type(static_cast<std::size_t>(index));
    if (key && key->action == backends::window::StripAction::Type) typed.push_back(key->text);
    showStrip();
  }

  void listen() {
    pageAttachStrip(this);
    // A touch device has no keyboard in use when the page opens.
    if (pageTouchDevice() != 0) visibility.touched();
    showStrip();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    &Impl::onKeyDown);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &Impl::onResize);
  }

  void drain(platform::Input& input) {
    for (auto& key : typed) input.keys.push(std::move(key));  // a full buffer drops it
    typed.clear();
    // A pad owns joystick A while it is connected, the touch stick while it
    // shows, and each takes it along when it goes; without either, a
    // script's stick stays as the script set it.
    platform::StickState stick = readPad();
    if (!stick.present) stick = readTouch();
    if (stick.present || stickPresent) input.stick = stick;
    stickPresent = stick.present;
    scores.keepIfChanged(wallMs());
  }

  // Gives the browser its turn for `ms`; a hidden page waits until it is
  // shown again, and the pacer then forgives the time it was away.
  void sleep(platform::Input& input, int ms) {
    emscripten_sleep(static_cast<unsigned>(std::max(1, ms)));
    while (pageHidden()) emscripten_sleep(kHiddenSliceMs);
    drain(input);
  }
};

WebBackend::WebBackend() : impl_(std::make_unique<Impl>()) {
  pageAttachBackend(this);
  impl_->listen();
  impl_->start = emscripten_get_now();
}

WebBackend::~WebBackend() {
  pageAttachStrip(nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  pageAttachBackend(nullptr);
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
  // next. Less than a millisecond short is close enough.
  for (double left = target - impl_->wallMs(); left >= 1.0; left = target - impl_->wallMs()) {
    impl_->sleep(input, static_cast<int>(std::min(left, double{kWaitSliceMs})));
  }
}

double WebBackend::idle(platform::Input& input, const platform::GameClock& clock) {
  impl_->sleep(input, kWaitSliceMs);
  return std::max(clock.gameMs, impl_->pacer.gameTimeAt(impl_->wallMs()));
}

void WebBackend::present(const platform::Screen& screen) {
  impl_->screen = &screen;
  showPicture(backends::window::renderInPalette(screen, impl_->palette));
}

void WebBackend::setPalette(app::settings::Palette palette) {
  if (palette == impl_->palette) return;
  impl_->palette = palette;
  if (impl_->screen) present(*impl_->screen);
}

void WebBackend::setVolume(int percent) {
  impl_->audio.setVolume(percent);
}

double WebBackend::wallMs() const {
  return impl_->wallMs();
}

platform::PlaySettings WebBackend::playSettings() const {
  platform::PlaySettings settings;
  settings.joystickControl = impl_->joystickAtStart;
  return settings;
}

void WebBackend::awaiting(platform::Awaiting what) {
  impl_->strip.awaiting(what);
  impl_->showStrip();
  pageTouchAwaiting(what == platform::Awaiting::Play ? 1 : 0);
}

}  // namespace backends::web

// What the page's strip tells the game: a tap on a key, and what the player
// last used (0 a real key press, 1 a touch); the page hears again when that
// shows or hides the strip.
extern "C" {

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

// The page's own controls change the look and the sound through these, with
// Module.page.backend: the palette by its place in the list (standard,
// alternate, green, amber, white), the volume 0..100.
EMSCRIPTEN_KEEPALIVE void mopster_set_palette(backends::web::WebBackend* backend, int palette) {
  if (!backend || palette < 0 || palette > static_cast<int>(app::settings::Palette::White)) return;
  backend->setPalette(static_cast<app::settings::Palette>(palette));
}

EMSCRIPTEN_KEEPALIVE void mopster_set_volume(backends::web::WebBackend* backend, int percent) {
  if (backend) backend->setVolume(percent);
}
}
