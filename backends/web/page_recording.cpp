/*
 * Passes the game's input events to a recorder while the recording is active, gathers the text it
 * writes, and offers that text for download when the recording ends.
 */
#include "backends/web/page_recording.h"

#include <ctime>

#include "app/file_system.h"
#include "backends/web/web_page.h"
#include "backends/window/screenshot_name.h"

namespace backends::web {

// The callback holds `this`, so the object must stay at one address.
PageRecording::PageRecording(const backends::headless::RecordingHeader& header)
    : recorder_([this](std::string_view piece) { text_ += piece; }) {
  recorder_.start(header);
}

void PageRecording::end(bool gameEnded) {
  // A second call does nothing, so there is one download at most.
  if (!active_) return;
  if (gameEnded) {
    recorder_.finish();
  } else {
    recorder_.quit();
  }
  // The recorder is closed first, so what it writes on closing is in the download.
  active_ = false;
  downloadText(text_, recordingName());
}

void PageRecording::look(const platform::GameClock& clock, bool read) {
  if (active_) recorder_.look(clock, read);
}

void PageRecording::keyTaken(const std::string& key) {
  if (active_) recorder_.keyTaken(key);
}

void PageRecording::stickSampled(const platform::StickState& stick, int keptX, int keptY) {
  if (active_) recorder_.stickSampled(stick, keptX, keptY);
}

void PageRecording::buttonTested(bool held, int sampledX, int sampledY) {
  if (active_) recorder_.buttonTested(held, sampledX, sampledY);
}

std::string recordingName() {
  std::tm local{};
  app::localTime(std::time(nullptr), local);
  std::string name = backends::window::screenshotName(local);
  // Swaps the four-character extension for ".txt".
  return name.substr(0, name.size() - 4) + ".txt";
}

}  // namespace backends::web
