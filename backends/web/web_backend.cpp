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
#include "backends/window/pacing.h"
#include "backends/window/palette.h"
#include "backends/window/stick_mapping.h"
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

}  // namespace

struct WebBackend::Impl {
  ScoreStorage scores;
  WebAudio audio;
  backends::window::Pacer pacer;
  std::deque<std::string> typed;  // since the last pump
  bool padPresent = false;        // at the last look
  bool padAtStart = readPad().present;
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

  void listen() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    &Impl::onKeyDown);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &Impl::onResize);
  }

  void drain(platform::Input& input) {
    for (auto& key : typed) input.keys.push(std::move(key));  // a full buffer drops it
    typed.clear();
    // A pad owns joystick A while it is connected, and takes it along when
    // it goes; without one, a script's stick stays as the script set it.
    const platform::StickState pad = readPad();
    if (pad.present || padPresent) input.stick = pad;
    padPresent = pad.present;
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
  settings.joystickControl = impl_->padAtStart;
  return settings;
}

}  // namespace backends::web

// The page's own controls change the look and the sound through these, with
// Module.page.backend: the palette by its place in the list (standard,
// alternate, green, amber, white), the volume 0..100.
extern "C" {

EMSCRIPTEN_KEEPALIVE void mopster_set_palette(backends::web::WebBackend* backend, int palette) {
  if (!backend || palette < 0 || palette > static_cast<int>(app::settings::Palette::White)) return;
  backend->setPalette(static_cast<app::settings::Palette>(palette));
}

EMSCRIPTEN_KEEPALIVE void mopster_set_volume(backends::web::WebBackend* backend, int percent) {
  if (backend) backend->setVolume(percent);
}
}
