/*
 * Joins the page's audio callback to a square-wave voice that exists only once start has run. The
 * page holds this object's address from construction until the destructor replaces it with null,
 * which the exported functions accept.
 */
#include "backends/web/web_audio.h"

#include <emscripten.h>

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
  // A second start changes nothing: the voice keeps its first rate.
  if (voice_ || sampleRate <= 0) return;
  backends::window::VoiceSettings settings;
  settings.sampleRate = sampleRate;
  voice_.emplace(settings);
  voice_->setVolume(volume_);
}

void WebAudio::setVolume(int percent) {
  volume_ = percent;
  if (voice_) voice_->setVolume(volume_);
}

void WebAudio::push(const platform::SoundEntry& entry) {
  if (voice_) voice_->push(entry);
}

void WebAudio::stop() {
  if (voice_) voice_->stop();
}

const float* WebAudio::render(std::size_t count) {
  // Zeros first, so without a voice the page gets silence. The pointer is good until the next
  // render.
  buffer_.assign(count, 0.0f);
  if (voice_) voice_->render(buffer_.data(), count);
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
