/*
 * Carries the game's clock in clock_.gameMs, which ticks, frames and waits push forward by set
 * amounts; the backend then sleeps until it. Time steps share one order: advance the clock,
 * present the screen if its version moved, let the input tap look, sleep. Key, stick and button
 * reads pump the backend first, so they act on fresh input_. Trace lines are all built in one
 * reused buffer and stamped with the game clock.
 */
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/timing.h"

namespace platform {

namespace {

constexpr int kAxisMax = 255;

// A speed of 100 gives 1, and 50, if the limits allow it, gives 2. NaN has to be replaced first
// because clamp would let it through.
double stepScale(double speedPercent) {
  if (!std::isfinite(speedPercent)) speedPercent = 100.0;
  return 100.0 / std::clamp(speedPercent, double{kSlowestSpeed}, double{kFastestSpeed});
}

}  // namespace

Platform::Platform(Backend& backend, double speedPercent)
    : backend_(backend), scale_(stepScale(speedPercent)), sound_(*this) {
  // The first picture is shown without a version check; recording its version lets present() skip
  // until something is drawn.
  backend_.present(screen_);
  presentedVersion_ = screen_.version();
  screen_.clearChanged();
}

// --- keyboard ---------------------------------------------------------------

void Platform::pump() {
  // The tap looks before the backend can put new input into input_.
  if (tap_) tap_->look(clock_, true);
  backend_.pump(input_, clock_);
}

std::string Platform::pollKey() {
  pump();
  std::string key = input_.keys.pop();
  if (!key.empty()) {
    if (tap_) tap_->keyTaken(key);
    event("poll", [&](TraceLine& l) { l.add("key", key); });
  }
  return key;
}

std::string Platform::waitKey() {
  return waitKey(false);
}

std::string Platform::waitKeyOrPlayChange() {
  return waitKey(true);
}

std::string Platform::waitKey(bool orPlayChange) {
  for (;;) {
    present();
    pump();
    // A key already queued wins over a waiting play change.
    if (orPlayChange && input_.keys.size() == 0 && backend_.playChangeWaiting()) return {};
    if (input_.keys.size() > 0) {
      std::string key = input_.keys.pop();
      if (tap_) tap_->keyTaken(key);
      event("poll", [&](TraceLine& l) { l.add("key", key); });
      return key;
    }
    // Someone watching the trace sees everything up to the wait.
    if (trace_) trace_->flush();
    // The max keeps the game clock from running backwards when idle() returns an earlier time.
    clock_.gameMs = std::max(clock_.gameMs, backend_.idle(input_, clock_));
  }
}

std::string Platform::pollAwaitedKey() {
  std::string key = pollKey();
  if (key.empty()) backend_.keyAwaited(input_, clock_);
  return key;
}

void Platform::flushKeys() {
  input_.keys.clear();
}

// --- joystick ---------------------------------------------------------------

int Platform::readAxis(int axis) {
  switch (axis) {
    case 0:
      pump();
      // The tap gets the previous sample along with the stick, so this must come before the new
      // one is stored.
      if (tap_) tap_->stickSampled(input_.stick, sampledX_, sampledY_);
      // Without a stick the axes give no answer and keep their last readings.
      if (input_.stick.present) {
        sampledX_ = std::clamp(input_.stick.x, 0, kAxisMax);
        sampledY_ = std::clamp(input_.stick.y, 0, kAxisMax);
      }
      return sampledX_;
    case 1:
      return sampledY_;
    default:
      return 0;  // joystick B is never there
  }
}

int Platform::buttonTest() {
  pump();
  const bool held = input_.stick.present && input_.stick.button1;
  // The tap hears of a held button even while buttons are not enabled and the game gets 0.
  if (tap_) tap_->buttonTested(held, sampledX_, sampledY_);
  return buttonsEnabled_ && held ? -1 : 0;
}

// --- time -------------------------------------------------------------------

void Platform::endTick(const TraceFields& fields) {
  ++clock_.ticksEnded;
  if (tracing()) {
    TraceLine& line = freshTraceLine();
    line.add("scene", "play").add("tick", clock_.ticksEnded);
    if (fields) fields(line);
    writeTrace(line);
  }
  // Comes after the trace line, whose "t" therefore leaves out this tick's own duration.
  passTime(kTickMs * scale_);
}

void Platform::endFrame(std::string_view scene, int frame, const TraceFields& fields) {
  ++clock_.framesEnded;
  if (tracing()) {
    TraceLine& line = freshTraceLine();
    line.add("scene", scene).add("frame", frame);
    if (fields) fields(line);
    writeTrace(line);
  }
  passTime(kFrameMs * scale_);
}

void Platform::waitCounts(int counts) {
  if (counts > 0) passTime(counts * kCountMs * scale_);
}

void Platform::waitUntilMs(double ms) {
  // Written as a negation so that NaN returns too. A moment already reached neither presents nor
  // sleeps, and ms is taken unscaled.
  if (!(ms > clock_.gameMs)) return;
  clock_.gameMs = ms;
  present();
  if (tap_) tap_->look(clock_, false);
  backend_.sleepUntil(input_, clock_);
}

void Platform::passTime(double ms) {
  clock_.gameMs += ms;
  present();
  if (tap_) tap_->look(clock_, false);
  backend_.sleepUntil(input_, clock_);
}

void Platform::present() {
  if (screen_.version() == presentedVersion_) return;
  backend_.present(screen_);
  presentedVersion_ = screen_.version();
  // Cleared only after the backend has had the screen, since the area tells it what to redraw.
  screen_.clearChanged();
}

// --- trace ------------------------------------------------------------------

void Platform::event(std::string_view name, const TraceFields& fields) {
  if (!tracing()) return;
  TraceLine& line = freshTraceLine();
  line.add("event", name);
  if (fields) fields(line);
  writeTrace(line);
}

// Every caller gets the same line, so a fields callback must not itself write a trace event: that
// would wipe the line being built.
TraceLine& Platform::freshTraceLine() {
  traceLine_.clear();
  return traceLine_;
}

// Needs a trace stream, so callers check tracing() first. The closing brace is added here, after
// the time fields.
void Platform::writeTrace(TraceLine& line) {
  line.add("t", clock_.gameMs);
  if (backend_.hasWallClock()) line.add("wall", backend_.wallMs());
  const std::string_view open = line.open();
  trace_->write(open.data(), static_cast<std::streamsize>(open.size()));
  trace_->write("}\n", 2);
  // A window's run is paced by real time, so a flush a line costs nothing there.
  if (backend_.hasWallClock()) trace_->flush();
}

}  // namespace platform
