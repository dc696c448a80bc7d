#pragma once
// The small text notation our sound recipes are written in, and its parsers:
//   notes      "E5:1 G5:0.5 A5:0.5 | C5+E5:2 r:2"   pitch (or chord of pitches, or r for a rest),
//              a length in beats (1 if left out), '!' for an accent and '?' for a soft note;
//              '|' marks bar lines, which the parser reports so callers can check bar lengths
//   degrees    "1:1 5:0.5 8:0.5"                       the same, with chord degrees for pitches
//   chords     "C | Am | F:3 G7:1 | Dm7 G"             chord symbols per bar (even split if no length)
// Used by the effect and music recipe readers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velvoria::engine::synth {

// MIDI note number of "C4", "F#3", "Bb2", ... (C4 is 60), or none.
std::optional<int> ParseNoteName(std::string_view text);

struct SequenceItem {
  double start = 0.0;        // beats from the start of the sequence
  double length = 1.0;       // beats
  std::vector<int> pitches;  // MIDI notes, or chord degrees; empty for a rest
  float velocity = 1.0f;
};

struct Sequence {
  std::vector<SequenceItem> items;
  std::vector<double> barLengths;  // beats in each bar, in order
  double length = 0.0;             // beats in all
};

// Parses a notes sequence (`degrees` false) or a degrees sequence (`degrees` true). On failure
// returns none and says which token was wrong in `error`.
std::optional<Sequence> ParseSequence(std::string_view text, bool degrees, std::string& error);

// A chord: root pitch class 0..11 (C = 0), its tones as semitones above the root (first is 0), and
// the pitch class the bass plays (the root, unless written as a slash chord "C/E").
struct Chord {
  int root = 0;
  std::vector<int> intervals;
  int bass = 0;
};
std::optional<Chord> ParseChord(std::string_view symbol);

// Semitones above the chord's root for a degree: 1 root, 3 third, 5 fifth, 7 seventh (the octave on
// chords without one), 2 or 9 the ninth, 4 fourth, 6 sixth, 8 octave, 10 and 12 the third and fifth
// an octave up; a negative degree is the same tone an octave down.
int DegreeInterval(const Chord& chord, int degree);

struct ChordSpan {
  double start = 0.0;  // beats
  double length = 0.0;
  Chord chord;
};
// Parses a progression, one bar per '|'-separated group; every bar must come to `beatsPerBar`.
std::optional<std::vector<ChordSpan>> ParseProgression(std::string_view text, double beatsPerBar,
                                                       std::string& error);

}  // namespace velvoria::engine::synth
