#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "backends/window/square_wave.h"
#include "platform/sound.h"

// The speaker through an SDL audio device: the game pushes queue entries,
// the device's callback plays them on its own thread.
namespace backends::window {

class SdlAudio final : public platform::AudioOut {
 public:
  // 48 kHz mono in 10 ms buffers, so a stop is heard at once.
  static constexpr int kSampleRate = 48000;
  static constexpr int kBufferFrames = 480;

  // Null, with `why` set, when there is no audio device to play on.
  static std::unique_ptr<SdlAudio> open(std::string& why);
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() override;

  void push(const platform::SoundEntry& entry) override;
  void stop() override;
  // The player's volume, 0..100; heard from the next buffer on.
  void setVolume(int percent);
  // Holds the voice where it is (silent) or lets it go on.
  void hold(bool held);

 private:
  SdlAudio() = default;
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  SquareWave voice_;
};

}  // namespace backends::window
