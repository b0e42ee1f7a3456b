#include "backends/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>

namespace backends::web {

namespace {

EM_JS(void, pageAttachVoice, (void* voice), { Module.page.voice = voice; });

}  // namespace

WebAudio::WebAudio() {
  pageAttachVoice(this);
}

WebAudio::~WebAudio() {
  pageAttachVoice(nullptr);
}

void WebAudio::start(int sampleRate) {
  if (voice_ || sampleRate <= 0) return;
  backends::window::VoiceSettings settings;
  settings.sampleRate = sampleRate;
  voice_.emplace(settings);
}

void WebAudio::push(const platform::SoundEntry& entry) {
  if (voice_) voice_->push(entry);
}

void WebAudio::stop() {
  if (voice_) voice_->stop();
}

void WebAudio::setVolume(int percent) {
  gain_ = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
}

const float* WebAudio::render(std::size_t count) {
  buffer_.assign(count, 0.0f);
  if (!voice_ || held_) return buffer_.data();
  voice_->render(buffer_.data(), count);
  if (gain_ != 1.0f) {
    for (float& sample : buffer_) sample *= gain_;
  }
  return buffer_.data();
}

}  // namespace backends::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void mopster_audio_start(backends::web::WebAudio* audio, int sampleRate) {
  if (audio) audio->start(sampleRate);
}

EMSCRIPTEN_KEEPALIVE const float* mopster_audio_render(backends::web::WebAudio* audio, int count) {
  static const float silence[1] = {0.0f};
  if (!audio || count <= 0) return silence;
  return audio->render(static_cast<std::size_t>(count));
}
}
