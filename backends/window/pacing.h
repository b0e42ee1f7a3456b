#pragma once

// Game time against the real clock: game time runs at real speed, shifted by
// an offset that moves only when the machine falls far behind.
namespace backends::window {

class Pacer {
 public:
  // Past this lag, two ticks' worth, a stall (a dragged window, a suspended
  // laptop) is forgiven instead of made up by a burst of fast ticks.
  static constexpr double kMaxLagMs = 50.0;

  // The real time at which game time `gameMs` is due, seen at real time `realMs`.
  double deadline(double gameMs, double realMs);
  // The game time that real time `realMs` stands for.
  double gameTimeAt(double realMs) const { return realMs - offset_; }
  double offset() const { return offset_; }
  // Real time that passed while the game stood still (a pause): game time
  // takes up where it stopped.
  void hold(double realMs) { offset_ += realMs; }

 private:
  double offset_ = 0;
};

}  // namespace backends::window
