/*
 * Feeds small tables of strings to the parsers for note names, sequences, chord symbols and
 * progressions, and checks both accepted values and refusals. A refused text gives an empty
 * result, and the sequence and progression parsers also fill an error string that is searched for
 * the bad token or bar. Starts and lengths are in beats.
 */
#include "engine/audio/NoteText.h"

#include <gtest/gtest.h>

namespace velvoria::engine::synth {
namespace {

// The number is 12 * (octave + 1) plus the semitones above C, so F#3 is 48 + 6 = 54. C-1 and G9
// are the ends of the range 0 to 127; C10 would be 132.
TEST(NoteText, ReadsNoteNames) {
  struct Case {
    const char* text;
    std::optional<int> note;
  } cases[] = {{"C4", 60},           {"A4", 69},           {"F#3", 54},
               {"Bb2", 46},          {"C-1", 0},           {"G9", 127},
               {"H4", std::nullopt}, {"C", std::nullopt},  {"C10", std::nullopt},
               {"c4", std::nullopt}, {"C#", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseNoteName(c.text), c.note) << c.text;
}

TEST(NoteText, ReadsASequenceWithBarsChordsRestsAndAccents) {
  std::string error;
  // In beats: E5 at 0, G5 at 1 (one beat long, though it names no length), the chord at 2, the
  // rest at 4 and D5 at 7.5, so both bars add up to 4.
  auto seq = ParseSequence("E5:1 G5 C5+E5:2! | r:3.5 D5:0.5?", false, error);
  ASSERT_TRUE(seq) << error;
  ASSERT_EQ(seq->items.size(), 5u);
  EXPECT_DOUBLE_EQ(seq->length, 8.0);
  EXPECT_EQ(seq->barLengths, (std::vector<double>{4.0, 4.0}));
  EXPECT_EQ(seq->items[1].pitches, std::vector<int>{79});
  EXPECT_DOUBLE_EQ(seq->items[2].start, 2.0);
  EXPECT_EQ(seq->items[2].pitches, (std::vector<int>{72, 76}));
  EXPECT_GT(seq->items[2].velocity, 1.0f);
  EXPECT_TRUE(seq->items[3].pitches.empty());
  EXPECT_LT(seq->items[4].velocity, 1.0f);
  EXPECT_DOUBLE_EQ(seq->items[4].start, 7.5);
}

TEST(NoteText, ReadsDegreesOnlyWhenAskedTo) {
  std::string error;
  auto degrees = ParseSequence("1:1 5:0.5 -5:0.5 10", true, error);
  ASSERT_TRUE(degrees) << error;
  EXPECT_EQ(degrees->items[2].pitches, std::vector<int>{-5});
  EXPECT_FALSE(ParseSequence("1:1", false, error));
  EXPECT_FALSE(ParseSequence("C4:1", true, error));
}

TEST(NoteText, NamesTheBadTokenOfASequence) {
  struct Case {
    const char* text;
    bool degrees;
    const char* says;
  } cases[] = {{"C4:1 X4:1", false, "X4:1"},        {"C4:0", false, "bad length"},
               {"C4:-1", false, "bad length"},      {"C4:abc", false, "bad length"},
               {"C4 | | D4", false, "empty bar 2"}, {"0:1", true, "bad degree"},
               {"16", true, "bad degree"},          {"C4+:1", false, "bad note"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSequence(c.text, c.degrees, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(NoteText, ReadsChordSymbols) {
  // Intervals are semitones above the root; root and bass count from C = 0. The slash in C/E
  // changes just the bass, and the ninth of Dmaj9 is 12 + 2 = 14.
  struct Case {
    const char* symbol;
    int root;
    std::vector<int> intervals;
    int bass;
  } cases[] = {{"C", 0, {0, 4, 7}, 0},        {"Am", 9, {0, 3, 7}, 9},           {"G7", 7, {0, 4, 7, 10}, 7},
               {"F#m7", 6, {0, 3, 7, 10}, 6}, {"Bbmaj7", 10, {0, 4, 7, 11}, 10}, {"Dsus4", 2, {0, 5, 7}, 2},
               {"C/E", 0, {0, 4, 7}, 4},      {"Dmaj9", 2, {0, 4, 7, 11, 14}, 2}};
  for (const auto& c : cases) {
    auto chord = ParseChord(c.symbol);
    ASSERT_TRUE(chord) << c.symbol;
    EXPECT_EQ(chord->root, c.root) << c.symbol;
    EXPECT_EQ(chord->intervals, c.intervals) << c.symbol;
    EXPECT_EQ(chord->bass, c.bass) << c.symbol;
  }
  for (const char* bad : {"", "H", "Cx", "C/", "C/H", "Cmaj8"}) EXPECT_FALSE(ParseChord(bad)) << bad;
}

TEST(NoteText, MapsDegreesToChordTones) {
  auto minor7 = *ParseChord("Am7");
  auto triad = *ParseChord("C");
  auto sus = *ParseChord("Gsus4");
  // The third is what the chord has in its place: 3 minor, 4 major, 5 suspended. Degree 10 is the
  // third an octave up, 4 + 12 = 16; -5 is the fifth an octave down, 7 - 12.
  EXPECT_EQ(DegreeInterval(minor7, 1), 0);
  EXPECT_EQ(DegreeInterval(minor7, 3), 3);
  EXPECT_EQ(DegreeInterval(triad, 3), 4);
  EXPECT_EQ(DegreeInterval(sus, 3), 5);
  EXPECT_EQ(DegreeInterval(minor7, 7), 10);
  EXPECT_EQ(DegreeInterval(triad, 7), 12);  // no seventh: the octave
  EXPECT_EQ(DegreeInterval(triad, 10), 16);
  EXPECT_EQ(DegreeInterval(triad, -5), -5);
}

TEST(NoteText, SplitsProgressionBarsEvenlyOrByLength) {
  std::string error;
  auto spans = ParseProgression("C | Dm7 G7 | F:3 G:1", 4.0, error);
  ASSERT_TRUE(spans) << error;
  ASSERT_EQ(spans->size(), 5u);
  EXPECT_DOUBLE_EQ((*spans)[1].start, 4.0);
  EXPECT_DOUBLE_EQ((*spans)[1].length, 2.0);
  EXPECT_DOUBLE_EQ((*spans)[2].start, 6.0);
  EXPECT_DOUBLE_EQ((*spans)[3].length, 3.0);
  EXPECT_DOUBLE_EQ((*spans)[4].start, 11.0);
  // Written lengths must fill the bar exactly: F:3 alone leaves a beat empty, and F:5 already
  // overruns the four.
  EXPECT_FALSE(ParseProgression("C | F:3", 4.0, error));
  EXPECT_NE(error.find("bar 2"), std::string::npos) << error;
  EXPECT_FALSE(ParseProgression("C | Q", 4.0, error));
  EXPECT_NE(error.find("'Q'"), std::string::npos) << error;
  EXPECT_FALSE(ParseProgression("F:5 C", 4.0, error));
}

}  // namespace
}  // namespace velvoria::engine::synth
