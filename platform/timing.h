#pragma once

// How long the game's counted durations last in real time. The game itself
// only counts ticks, frames and wait steps; these constants give them their
// length, and --speed scales them (200 plays twice as fast).
namespace platform {

inline constexpr double kTickMs = 25.0;   // one play tick
inline constexpr double kFrameMs = 25.0;  // one title or show frame
inline constexpr double kCountMs = 1.0;   // one step of an empty wait

// --speed in percent: 10 is a tenth of the pace, 1000 ten times it.
inline constexpr int kSlowestSpeed = 10;
inline constexpr int kFastestSpeed = 1000;

// A clock tick of the PC timer: tone and tune durations are counted in these.
inline constexpr double kClockTickMs = 1000.0 / 18.2;
// The sound queue counts in 1/32 of a clock tick.
inline constexpr double kUnitMs = kClockTickMs / 32.0;

}  // namespace platform
