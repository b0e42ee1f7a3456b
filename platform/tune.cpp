/*
 * Turns a tune string into sound queue entries, pairs of frequency and duration, while updating
 * the tempo, octave, length and articulation the caller keeps in a TuneState. parseTune makes a
 * reader for one string, whose loop takes one command at a time; a command either changes the
 * state or works out a duration and pushes entries. Order in the string matters, since a note uses
 * the state as the commands before it left it. toneUnits needs no reader and gives durations on
 * the same scale of 1/32 clock tick.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/tune.h"

namespace platform {

namespace {

// Frequencies of the top octave (6), C to B; lower octaves halve them.
constexpr std::array<int, 12> kTopOctave = {4186, 4435, 4699, 4978, 5274, 5588,
                                            5920, 6272, 6645, 7040, 7459, 7902};

// Semitone of each note letter A..G within its octave.
constexpr std::array<int, 7> kLetterSemitone = {9, 11, 0, 2, 4, 5, 7};

constexpr int kMinTempo = 32;
constexpr int kMaxTempo = 255;
constexpr int kMaxOctave = 6;
constexpr int kMinLength = 1;
constexpr int kMaxLength = 64;
// Seven octaves of twelve notes, numbered from 1; N0 is a rest.
constexpr int kMaxNoteNumber = 84;
// A whole note at tempo 1 lasts this many units: a quarter note is 60/T s.
constexpr long long kWholeNoteUnits = 139776;
// More dots than this add nothing but the risk of overflow.
constexpr int kMaxDots = 8;

class TuneReader {
 public:
  TuneReader(std::string_view tune, TuneState& state) : text_(tune), state_(state) {}

  std::vector<SoundEntry> run() {
    while (pos_ < text_.size()) command();
    // out_ is a member, so without the move it would be copied; the reader is spent afterwards.
    return std::move(out_);
  }

 private:
  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return atEnd() ? '\0' : upper(text_[pos_]); }
  static char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }

  void skipBlanks() {
    while (!atEnd() && (text_[pos_] == ' ' || text_[pos_] == ';')) ++pos_;
  }

  // A decimal number, if one follows; huge numbers saturate instead of overflowing.
  std::optional<int> number() {
    skipBlanks();
    if (atEnd() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) return std::nullopt;
    long long value = 0;
    while (!atEnd() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value =
          std::min<long long>(value * 10 + (text_[pos_] - '0'), std::numeric_limits<int>::max());
      ++pos_;
    }
    return static_cast<int>(value);
  }

  // A missing number fails just as one out of range does, so a bare T and T999 both leave the
  // tempo alone.
  static bool inRange(const std::optional<int>& n, int lo, int hi) {
    return n && *n >= lo && *n <= hi;
  }

  int dots() {
    int count = 0;
    skipBlanks();
    while (!atEnd() && text_[pos_] == '.') {
      ++count;
      ++pos_;
      skipBlanks();
    }
    // Dots past the cap are consumed all the same, they just stop lengthening the note.
    return std::min(count, kMaxDots);
  }

  void command() {
    const char c = peek();
    // Stepping on before the switch makes each call consume at least one character, so the loop in
    // run() ends whatever the text holds.
    ++pos_;
    switch (c) {
      case 'M':
        mode();
        break;
      case 'T':
        if (auto n = number(); inRange(n, kMinTempo, kMaxTempo)) state_.tempo = *n;
        break;
      case 'O':
        if (auto n = number(); inRange(n, 0, kMaxOctave)) state_.octave = *n;
        break;
      case 'L':
        if (auto n = number(); inRange(n, kMinLength, kMaxLength)) state_.length = *n;
        break;
      case '<':
        state_.octave = std::max(0, state_.octave - 1);
        break;
      case '>':
        state_.octave = std::min(kMaxOctave, state_.octave + 1);
        break;
      case 'P': {
        auto n = number();
        const int d = dots();
        if (inRange(n, kMinLength, kMaxLength)) silence(units(*n, d));
        break;
      }
      case 'N': {
        auto n = number();
        const int d = dots();
        if (!inRange(n, 0, kMaxNoteNumber)) break;
        const int u = units(state_.length, d);
        if (*n == 0) {
          silence(u);
        } else {
          // Note numbers ignore the current octave: N34 gives 33, which is semitone 9 of octave 2,
          // an A at 440 Hz.
          note(noteFrequency((*n - 1) % 12, (*n - 1) / 12), u);
        }
        break;
      }
      case 'A':
      case 'B':
      case 'C':
      case 'D':
      case 'E':
      case 'F':
      case 'G':
        letterNote(kLetterSemitone[static_cast<std::size_t>(c - 'A')]);
        break;
      default:
        break;  // blanks, ';' and anything the language does not know
    }
  }

  void mode() {
    switch (peek()) {
      case 'B':
        state_.background = true;
        break;
      case 'F':
        state_.background = false;
        break;
      case 'L':
        state_.articulation = Articulation::Legato;
        break;
      case 'N':
        state_.articulation = Articulation::Normal;
        break;
      case 'S':
        state_.articulation = Articulation::Staccato;
        break;
      default:
        return;  // a lone M: the next character is read as a command of its own
    }
    ++pos_;
  }

  void letterNote(int semitone) {
    skipBlanks();
    const char accidental = atEnd() ? '\0' : text_[pos_];
    if (accidental == '-') {
      --semitone;
      ++pos_;
    } else if (accidental == '+' || accidental == '#') {
      ++semitone;
      ++pos_;
    }
    // The number holds for this note alone and leaves state_.length as it was; out of range, as in
    // C99, it gives way to that default.
    auto n = number();
    const int length = inRange(n, kMinLength, kMaxLength) ? *n : state_.length;
    const int d = dots();
    note(noteFrequency(semitone, state_.octave), units(length, d));
  }

  // Each dot multiplies the duration by 3/2, kept as a fraction so that only the last division
  // rounds down. At tempo 120 a quarter note is 139776 / 480 = 291 units, and with one dot 419328
  // / 960 = 436.
  int units(int length, int dotCount) const {
    long long num = kWholeNoteUnits;
    long long den = static_cast<long long>(state_.tempo) * length;
    for (int i = 0; i < dotCount; ++i) {
      num *= 3;
      den *= 2;
    }
    return static_cast<int>(num / den);
  }

  void note(int frequency, int u) {
    if (u <= 0) return;
    switch (state_.articulation) {
      case Articulation::Legato:
        push(frequency, u);
        break;
      case Articulation::Normal:
        // Seven eighths sound and one eighth is silent, each rounded down: 291 units become 254
        // and 36. The silence keeps repeated notes apart.
        push(frequency, std::max(1, 7 * u / 8));
        push(0, u / 8);
        break;
      case Articulation::Staccato: {
        // The rest is what the sounding part leaves, so no unit is lost: 291 splits into 218 and
        // 73.
        const int sounding = std::max(1, 3 * u / 4);
        push(frequency, sounding);
        push(0, u - sounding);
        break;
      }
    }
  }

  void silence(int u) { push(0, u); }

  void push(int frequency, int u) {
    if (u > 0) out_.push_back({frequency, u});
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  TuneState& state_;
  std::vector<SoundEntry> out_;
};

}  // namespace

int noteFrequency(int semitone, int octave) {
  // A flat C or a sharp B steps into the next octave; past either end of the
  // keyboard the nearest note sounds.
  const long long index =
      std::clamp<long long>(static_cast<long long>(octave) * 12 + semitone, 0, 12LL * 7 - 1);
  const int top = kTopOctave[static_cast<std::size_t>(index % 12)];
  // Octave 6 divides by 1 and octave 0 by 64. Adding half the divisor rounds to the nearest Hz: C
  // in octave 3 is (4186 + 4) / 8 = 523.
  const int divisor = 1 << (kMaxOctave - static_cast<int>(index / 12));
  return (top + divisor / 2) / divisor;
}

std::vector<SoundEntry> parseTune(std::string_view tune, TuneState& state) {
  return TuneReader(tune, state).run();
}

int toneUnits(double clockTicks) {
  const double units = std::floor(32.0 * clockTicks + 0.5);
  // Written as a negation so that NaN gives 0 too, along with zero and negative requests.
  if (!(units > 0)) return 0;
  // Converting a double beyond the range of int is undefined, so large requests stop at the
  // maximum first.
  if (units >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(units);
}

}  // namespace platform
