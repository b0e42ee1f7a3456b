#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "backends/window/square_wave.h"
#include "platform/sound.h"

// The speaker through Web Audio: the same square-wave voice as the window,
// fed from the same sound queue, rendered in the page's audio callback.
// The browser lets it start only at the first key press or click; what the
// game queues before that is not heard.
namespace backends::web {

class WebAudio final : public platform::AudioOut {
 public:
  WebAudio();
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;
  ~WebAudio() override;

  void push(const platform::SoundEntry& entry) override;
  void stop() override;

  // The player's volume, 0..100, now and once the voice starts.
  void setVolume(int percent);
  // From the page: the audio context runs at `sampleRate`.
  void start(int sampleRate);
  // From the page's audio callback: the next `count` samples.
  const float* render(std::size_t count);

 private:
  std::optional<backends::window::SquareWave> voice_;
  std::vector<float> buffer_;
  int volume_ = 100;
};

}  // namespace backends::web
