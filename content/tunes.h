#pragma once

#include <array>
#include <string_view>

namespace content {

// The game's tune strings.

// The title tune, played on the title screen and again on the escape screen.
// The first string puts the speaker into background mode, legato, tempo 200,
// octave 3; the others carry on in that state and the last returns to normal
// articulation, which the key and oxygen tunes rely on.
inline constexpr std::array<std::string_view, 4> kTitleTune{{
    "MBMLT200O3C6D12E-6E12G6A12O4C6O3A12O4C6O3A12G6E12C4P4",
    "C6D12E-6E12G6A12O4C6O3A12O4C6O3A12G6E12F4P4",
    "G6B-12B6G12B-6B12B-6G12F6A-12A6F12A-6A12A-6F8",
    "C6D12E-6E12G6E12E-6D12C4P4O5C4MN",
}};

// Picking up a key: a quick rising C, F, A and a longer high C.
inline constexpr std::string_view kKeyTune = "MBO3L32CFAO4C8";
// The oxygen is running low: four short G's.
inline constexpr std::string_view kOxygenWarningTune = "MBO3G8G8G8G8";
// Before the robot death's buzz: back to normal articulation, no notes.
inline constexpr std::string_view kDeathArticulation = "MN";

}  // namespace content
