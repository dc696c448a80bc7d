/*
 * Reads the notation in layers: SplitBars cuts the text at bar lines, SplitWords cuts a bar into
 * words, and each word is then taken apart into marks, length and pitches or a chord symbol. The
 * pieces are views into the caller's text until they become numbers. PitchOffset serves both note
 * names and chords, eating the characters it understands so that its caller goes on with the rest.
 * The first bad word ends a parse with no result, and the sequence and progression parsers then
 * fill `error`.
 */
#include "engine/audio/NoteText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace velvoria::engine::synth {

namespace {

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t j = i;
    while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    if (j > i) words.push_back(text.substr(i, j - i));
    i = j;
  }
  return words;
}

// Splits on '|' so bar lines need no spaces around them.
std::vector<std::string_view> SplitBars(std::string_view text) {
  std::vector<std::string_view> bars;
  std::size_t start = 0;
  // Runs one past the end so that the last group is stored too. Empty text therefore gives one
  // empty bar, and "C |" gives two, the second empty; the callers decide what an empty bar means.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '|') {
      bars.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return bars;
}

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number, so "2x" fails. from_chars also reads "inf" and "nan", which
  // the last test turns away.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> ParseInteger(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Semitones of a written pitch above its octave's C: -1 for Cb up to 12 for B#.
std::optional<int> PitchOffset(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = text[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int offset = kLetters[letter - 'A'];
  // `text` is the caller's own view: "C#4" leaves "4" for the octave and "Bb7" leaves "7" for the
  // chord quality. Only one accidental is taken, so "C##4" leaves "#4", which is no octave.
  text.remove_prefix(1);
  if (!text.empty() && text[0] == '#') {
    ++offset;
    text.remove_prefix(1);
  } else if (!text.empty() && text[0] == 'b') {
    --offset;
    text.remove_prefix(1);
  }
  return offset;
}

std::optional<int> PitchClass(std::string_view& text) {
  auto offset = PitchOffset(text);
  if (!offset) return std::nullopt;
  // Folds the two ends back into the octave: Cb goes from -1 to 11, B# from 12 to 0.
  return (*offset + 12) % 12;
}

bool HasInterval(const Chord& c, int semis) {
  return std::find(c.intervals.begin(), c.intervals.end(), semis) != c.intervals.end();
}

// The order of `options` decides, not the order of the chord's tones.
int FirstOf(const Chord& c, std::initializer_list<int> options, int fallback) {
  for (int o : options)
    if (HasInterval(c, o)) return o;
  return fallback;
}

}  // namespace

std::optional<int> ParseNoteName(std::string_view text) {
  auto offset = PitchOffset(text);
  if (!offset) return std::nullopt;
  auto octave = ParseInteger(text);
  if (!octave || *octave < -1 || *octave > 9) return std::nullopt;
  // Cb4 is the B below C4 and B#3 is C4: accidentals cross the octave line as written.
  int note = (*octave + 1) * 12 + *offset;
  // The octave test alone is not enough: G9 is 127, but G#9 would be 128 and Cb-1 would be -1.
  if (note < 0 || note > 127) return std::nullopt;
  return note;
}

std::optional<Sequence> ParseSequence(std::string_view text, bool degrees, std::string& error) {
  Sequence seq;
  double time = 0.0;
  auto bars = SplitBars(text);
  for (std::size_t b = 0; b < bars.size(); ++b) {
    double barStart = time;
    auto words = SplitWords(bars[b]);
    if (words.empty()) {
      // An empty text, or a trailing bar line, is no bar; an empty bar between two lines is a mistake.
      if (bars.size() == 1 || b + 1 == bars.size()) continue;
      error = "empty bar " + std::to_string(b + 1);
      return std::nullopt;
    }
    for (std::string_view word : words) {
      SequenceItem item;
      item.start = time;
      std::string_view token = word;
      // The mark must be the word's last character, after any length: "E5:1!" is accented, while
      // "E5!:1" leaves "E5!" as the pitch and fails. A word is never empty here, so back() is
      // valid.
      if (token.back() == '!') {
        item.velocity = 1.25f;
        token.remove_suffix(1);
      } else if (token.back() == '?') {
        item.velocity = 0.6f;
        token.remove_suffix(1);
      }
      std::string_view pitchText = token;
      if (auto colon = token.find(':'); colon != std::string_view::npos) {
        pitchText = token.substr(0, colon);
        auto len = ParseNumber(token.substr(colon + 1));
        if (!len || *len <= 0.0 || *len > 64.0) {
          error = "bad length in '" + std::string(word) + "'";
          return std::nullopt;
        }
        item.length = *len;
      }
      // A rest keeps `pitches` empty but still takes up its length below.
      if (pitchText != "r") {
        std::size_t start = 0;
        // `<=` lets a trailing '+' through for one more round: "C5+" then yields an empty pitch,
        // which is an error instead of being ignored.
        while (start <= pitchText.size()) {
          std::size_t plus = pitchText.find('+', start);
          std::string_view one =
              pitchText.substr(start, plus == std::string_view::npos ? plus : plus - start);
          std::optional<int> pitch = degrees ? ParseInteger(one) : ParseNoteName(one);
          // Degrees count from 1, or from -1 for the octave below, so 0 names no tone.
          if (!pitch || (degrees && (*pitch == 0 || std::abs(*pitch) > 15))) {
            error = std::string(degrees ? "bad degree" : "bad note") + " in '" + std::string(word) + "'";
            return std::nullopt;
          }
          item.pitches.push_back(*pitch);
          if (plus == std::string_view::npos) break;
          start = plus + 1;
        }
      }
      time += item.length;
      seq.items.push_back(std::move(item));
    }
    // Bar lengths are reported, not enforced: "E5:1 G5:0.5 A5:0.5 | C5+E5:2 r:2" gives 2 and 4.
    seq.barLengths.push_back(time - barStart);
  }
  seq.length = time;
  return seq;
}

std::optional<Chord> ParseChord(std::string_view symbol) {
  std::string_view rest = symbol;
  auto root = PitchClass(rest);
  if (!root) return std::nullopt;
  Chord chord;
  chord.root = *root;
  chord.bass = *root;
  std::string_view quality = rest;
  if (auto slash = rest.find('/'); slash != std::string_view::npos) {
    quality = rest.substr(0, slash);
    std::string_view bassText = rest.substr(slash + 1);
    auto bass = PitchClass(bassText);
    // Nothing may follow the bass note. "Am7/G" gives root 9, quality "m7" and bass 7; "C/E7" is
    // refused.
    if (!bass || !bassText.empty()) return std::nullopt;
    chord.bass = *bass;
  }
  struct Quality {
    std::string_view name;
    std::vector<int> intervals;
  };
  static const std::vector<Quality> kQualities = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},    {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},      {"add9", {0, 4, 7, 14}},  {"madd9", {0, 3, 7, 14}},
      {"dim", {0, 3, 6}},       {"aug", {0, 4, 8}},       {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},     {"9", {0, 4, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}},
      {"m9", {0, 3, 7, 10, 14}}};
  for (const auto& q : kQualities) {
    // The match is exact and case counts: "m7" and "maj7" differ, and any other spelling is no
    // chord.
    if (q.name == quality) {
      chord.intervals = q.intervals;
      return chord;
    }
  }
  return std::nullopt;
}

int DegreeInterval(const Chord& chord, int degree) {
  // The tone is looked up as if positive, then lowered: -3 on a minor chord is 3 - 12 = -9.
  if (degree < 0) return DegreeInterval(chord, -degree) - 12;
  // A sus chord has no third, so its 2 or 5 takes that place.
  const int third = FirstOf(chord, {3, 4, 2, 5}, 4);
  const int fifth = FirstOf(chord, {7, 6, 8}, 7);
  // Sixth chords answer with their 9, and chords with neither a seventh nor a sixth with the
  // octave.
  const int seventh = FirstOf(chord, {10, 11, 9}, 12);
  switch (degree) {
    case 1:
      return 0;
    case 2:
      return 2;
    case 3:
      return third;
    case 4:
      return 5;
    case 5:
      return fifth;
    case 6:
      return 9;
    case 7:
      return seventh;
    case 8:
      return 12;
    case 9:
      return 14;
    case 10:
      return third + 12;
    case 11:
      return 17;
    case 12:
      return fifth + 12;
    case 13:
      return 21;
    case 14:
      return seventh + 12;
    // Degree 15 is two octaves up; 0 and anything above 15 also end here.
    default:
      return 24;
  }
}

std::optional<std::vector<ChordSpan>> ParseProgression(std::string_view text, double beatsPerBar,
                                                       std::string& error) {
  std::vector<ChordSpan> spans;
  double barStart = 0.0;
  auto bars = SplitBars(text);
  for (std::size_t b = 0; b < bars.size(); ++b) {
    auto words = SplitWords(bars[b]);
    if (words.empty()) {
      // The group after a closing bar line may be empty, but a wholly empty text is an error here,
      // unlike in ParseSequence.
      if (b + 1 == bars.size() && b > 0) continue;
      error = "empty bar " + std::to_string(b + 1) + " in chords";
      return std::nullopt;
    }
    std::vector<std::pair<Chord, double>> chords;  // length 0: share what the others leave
    double fixed = 0.0;
    int open = 0;
    for (std::string_view word : words) {
      std::string_view symbol = word;
      double length = 0.0;
      if (auto colon = word.find(':'); colon != std::string_view::npos) {
        symbol = word.substr(0, colon);
        auto len = ParseNumber(word.substr(colon + 1));
        // Zero must be refused, since a stored length of 0 marks a chord without one.
        if (!len || *len <= 0.0) {
          error = "bad length in chord '" + std::string(word) + "'";
          return std::nullopt;
        }
        length = *len;
        fixed += length;
      } else {
        ++open;
      }
      auto chord = ParseChord(symbol);
      if (!chord) {
        error = "unknown chord '" + std::string(word) + "'";
        return std::nullopt;
      }
      chords.emplace_back(*chord, length);
    }
    // In a bar of 4 beats, "F:3 G7" leaves 1 beat for G7 and "Dm7 G" gives 2 to each. "F:4 G"
    // leaves nothing to share and fails, as does "F:3 G7:2" with 5 beats. The small tolerance lets
    // through lengths that only rounding keeps from adding up.
    const double share = open > 0 ? (beatsPerBar - fixed) / open : 0.0;
    if ((open > 0 && share <= 0.0) || (open == 0 && std::fabs(fixed - beatsPerBar) > 1e-6)) {
      error =
          "chord bar " + std::to_string(b + 1) + " does not fill " + std::to_string(beatsPerBar) + " beats";
      return std::nullopt;
    }
    double t = barStart;
    for (auto& [chord, length] : chords) {
      double len = length > 0.0 ? length : share;
      spans.push_back({t, len, chord});
      t += len;
    }
    // Steps by the nominal bar, not by `t`, so rounding inside one bar does not shift the later
    // ones.
    barStart += beatsPerBar;
  }
  return spans;
}

}  // namespace velvoria::engine::synth
