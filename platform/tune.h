#pragma once

#include <optional>
#include <string_view>
#include <vector>

// Tune strings in the music language of the PC speaker: MB, MF, ML, MN, MS,
// T, O, L, P, N and the notes A to G with sharps and flats.
namespace platform {

// One entry of the sound queue. Durations are in units of 1/32 clock tick.
struct SoundEntry {
  int frequency = 0;  // Hz; 0 is a silence
  int units = 0;
  bool operator==(const SoundEntry&) const = default;
};

enum class Articulation { Normal, Legato, Staccato };

// The state that tune strings change; it lasts for the whole run, and every
// string carries on from the state the previous one left.
struct TuneState {
  int tempo = 120;  // quarter notes a minute
  int octave = 4;
  int length = 4;  // default note length: 4 is a quarter note
  Articulation articulation = Articulation::Normal;
  bool background = false;
};

// Frequency of a note: semitone 0 = C .. 11 = B, in octave 0..6.
int noteFrequency(int semitone, int octave);

// Parses one tune string against `state` (which it updates) and returns the
// queue entries it makes, in order. Characters the language does not know,
// and numbers out of range, are skipped rather than trusted.
std::vector<SoundEntry> parseTune(std::string_view tune, TuneState& state);

// Units of a tone request of `clockTicks` clock ticks: 32 per tick, rounded
// to the nearest unit with halves up.
int toneUnits(double clockTicks);

}  // namespace platform
