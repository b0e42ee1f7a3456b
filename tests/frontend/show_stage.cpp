/*
 * Runs the escape screen on a platform whose backend copies the screen as each frame ends, then
 * answers questions from the parsed trace and those copies.
 */
#include "show_stage.h"

#include "frontend/escape_screen.h"

namespace frontend_test {

ShowStage::ShowStage() {
  platform.screen().enterGraphics();
  sprites = content::buildSprites(platform.screen());
  platform.screen().clear();
}

void ShowStage::runEscape(int level, bool soundOn) {
  s.level = level;
  s.soundOn = soundOn;
  platform.setTrace(&traceText);
  platform.sound().setLog(&sound);
  frontend::runEscapeScreen(platform, sprites, s);
  platform.sound().setLog(nullptr);
  platform.setTrace(nullptr);
  trace = readTrace(traceText.str());
}

std::vector<TraceRecord> ShowStage::showFrames() const {
  std::vector<TraceRecord> out;
  for (const TraceRecord& r : trace)
    if (r.isFrame("show")) out.push_back(r);
  return out;
}

int ShowStage::pixelAt(long frame, int x, int y) const {
  auto it = backend.frames.find(frame);
  // Stored pixels are unsigned bytes, so a negative result can't be a colour: -2 means no copy of
  // that frame exists.
  if (it == backend.frames.end()) return -2;
  return it->second[static_cast<std::size_t>(y * platform::kScreenWidth + x)];
}

}  // namespace frontend_test
