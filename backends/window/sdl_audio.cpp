/*
 * Plays the square-wave voice through an SDL audio device. The caller's thread changes the voice
 * while SDL's audio thread renders from it, so push(), setVolume() and stop() take the device
 * lock; fill() takes none, because SDL holds that lock around the callback.
 */
#include "backends/window/sdl_audio.h"

namespace backends::window {

namespace {

// Holds the device's callback off while the voice's queue changes.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferFrames;
  want.callback = &SdlAudio::fill;
  // The device keeps this bare pointer, so the object must stay at one address until the device is
  // closed.
  want.userdata = audio.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to what the hardware wants, and the
  // voice always runs at 48 kHz.
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio->device_ == 0) {
    why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  // After a failed open() the device is 0 and the audio subsystem has already been given back;
  // quitting it again here would upset SDL's count.
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SDLCALL SdlAudio::fill(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  // SDL counts bytes, the voice samples: a buffer of 480 mono frames is 1920 bytes, or 480 floats.
  audio->voice_.render(reinterpret_cast<float*>(stream),
                       static_cast<std::size_t>(bytes) / sizeof(float));
}

void SdlAudio::push(const platform::SoundEntry& entry) {
  DeviceLock lock(device_);
  voice_.push(entry);
}

void SdlAudio::setVolume(int percent) {
  DeviceLock lock(device_);
  voice_.setVolume(percent);
}

void SdlAudio::hold(bool held) {
  SDL_PauseAudioDevice(device_, held ? 1 : 0);
}

void SdlAudio::stop() {
  DeviceLock lock(device_);
  voice_.stop();
}

}  // namespace backends::window
