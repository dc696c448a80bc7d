/*
 * Feeds JSON text to ParseSoundRecipe and checks both what comes back and what the error says.
 * Effects are written out in place, while the music cases start from the one well-formed song in
 * kSong, which the tests copy and damage by replacing pieces of its text. A recipe that parses is
 * a variant, so the tests take out the effect or the music half with std::get before looking at
 * fields. Refusals are checked by a fragment of the message, which has to name the spot in the
 * recipe. Nothing is rendered here.
 */
#include "engine/audio/SoundRecipe.h"

#include <gtest/gtest.h>

namespace velvoria::engine::synth {
namespace {

// Other tests look up exact pieces of this text, spaces and quotes included, so reformatting it
// breaks their replacements. Its numbers are tied together as well: phrase a fills two bars of
// four beats (2 + 2, then 4), matching the section's two bars and its two chords.
const char* kSong = R"({
  "name": "tune", "type": "music", "tempo": 120, "beatsPerBar": 4,
  "instruments": { "lead": { "wave": "triangle" }, "bass": { "wave": "saw" },
                   "kick": { "wave": "sine", "drum": { "freq": 55 } } },
  "phrases": { "a": "C5:2 E5:2 | G5:4" },
  "sections": { "A": { "bars": 2, "chords": "C | G7",
                       "parts": [ { "instrument": "lead", "notes": "a" },
                                  { "instrument": "bass", "pattern": "1:1 5:1", "octave": 2 },
                                  { "instrument": "kick", "steps": "x...x...x...x..." } ] } },
  "form": ["A", "A"]
})";

// The first layer gives its pitch as a note name and the second gives none, so the test covers the
// conversion to hertz as well as plain copying of values. The second layer sets a cutoff without
// an end value, which must then equal the start.
TEST(SoundRecipe, ReadsAnEffect) {
  std::string error;
  auto recipe = ParseSoundRecipe(R"({"name": "Pop", "type": "effect", "loudness": -18,
    "layers": [{"wave": "sine", "note": "A4", "env": {"attack": 0.01, "decay": 0.1, "sustain": 0},
                "sweep": {"from": -3, "to": 2, "time": 0.05}},
               {"wave": "noise", "start": 0.02, "filter": {"type": "highpass", "cutoff": 4000}}]})",
                                 error);
  ASSERT_TRUE(recipe) << error;
  const auto& fx = std::get<EffectRecipe>(*recipe);
  EXPECT_EQ(fx.name, "Pop");
  EXPECT_FLOAT_EQ(fx.loudness, -18.0f);
  ASSERT_EQ(fx.layers.size(), 2u);
  EXPECT_NEAR(fx.layers[0].frequency, 440.0f, 1e-3f);
  EXPECT_FLOAT_EQ(fx.layers[0].voice.sweepFrom, -3.0f);
  EXPECT_EQ(fx.layers[1].voice.filter.type, FilterType::HighPass);
  EXPECT_FLOAT_EQ(fx.layers[1].voice.filter.cutoffEnd, 4000.0f);  // no sweep unless asked
}

TEST(SoundRecipe, ReadsASongAndLaysOutItsForm) {
  std::string error;
  auto recipe = ParseSoundRecipe(kSong, error);
  ASSERT_TRUE(recipe) << error;
  const auto& song = std::get<MusicRecipe>(*recipe);
  ASSERT_EQ(song.form.size(), 2u);
  // The section has 2 bars of 4 beats and the form plays it twice, so 2 * 2 * 4 = 16 beats. At 120
  // beats per minute a beat takes half a second, which gives the 8 seconds below.
  EXPECT_DOUBLE_EQ(song.Beats(), 16.0);
  EXPECT_DOUBLE_EQ(song.Seconds(), 8.0);
  const auto& parts = song.form[0].parts;
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].kind, PartKind::Notes);
  // C5, E5 and G5 are the three items; the bar line in the phrase is only a check on the beats and
  // adds none.
  EXPECT_EQ(parts[0].sequence.items.size(), 3u);
  EXPECT_EQ(parts[1].kind, PartKind::Pattern);
  EXPECT_EQ(parts[2].kind, PartKind::Steps);
  EXPECT_GT(song.instruments.at("kick").drumFrequency, 50.0f);
  EXPECT_EQ(song.form[0].chords.size(), 2u);
}

// Each damaged recipe is refused with a message naming the place that is wrong.
// A clip's length is bounded: twenty repeats in a form made a 373 MB file and a quit of half a minute.
// kSong's section lasts 4 s, so 75 of them fill the 300 s a track may last and 76 are too many; an
// effect may last 30 s, its single notes or its runs of notes alike.
TEST(SoundRecipe, RefusesClipsLongerThanTheBound) {
  // Builds kSong with its section repeated the given number of times. The 10 is the length of the
  // text being replaced, brackets included; if that text were not found, replace would throw
  // std::out_of_range.
  auto form = [](int repeats) {
    std::string list;
    for (int i = 0; i < repeats; ++i) list += std::string(i ? ", " : "") + "\"A\"";
    std::string s = kSong;
    return s.replace(s.find(R"(["A", "A"])"), 10, "[" + list + "]");
  };
  // Wraps one layer in the smallest effect around it, so that the layer alone decides the length.
  auto effect = [](const std::string& layer) {
    return R"({"name": "x", "type": "effect", "layers": [)" + layer + "]}";
  };
  // The accepted cases sit exactly on the bound, 75 * 4 = 300 s and 20 + 10 = 30 s, so they prove
  // that the bound itself is still allowed.
  struct Case {
    std::string json;
    bool read;
  } cases[] = {
      {form(75), true},
      {form(76), false},
      {form(100000), false},  // refused after the first copies, not after a hundred thousand
      {effect(R"({"start": 20, "gate": 10})"), true},
      {effect(R"({"start": 20, "gate": 10.5})"), false},
      {effect(R"({"tempo": 20, "notes": "C4:10"})"), true},   // 10 beats of 3 s
      {effect(R"({"tempo": 20, "notes": "C4:11"})"), false},  // 33 s
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<SoundRecipe> recipe = ParseSoundRecipe(c.json, error);
    // The longest case is hundreds of thousands of characters, so a failure prints just the start
    // of it.
    EXPECT_EQ(recipe.has_value(), c.read) << c.json.substr(0, 120) << ": " << error;
    // An accepted recipe has no message to check. One that was read although it should have been
    // refused is already reported by the line above, so it is skipped too.
    if (c.read || recipe) continue;
    const bool music = c.json.find("\"music\"") != std::string::npos;
    EXPECT_NE(error.find(music ? "tune.form: makes a track longer than the 300 s a track may last"
                               : "s, longer than the 30 s an effect may last"),
              std::string::npos)
        << error;
  }
}

TEST(SoundRecipe, RefusesDamagedRecipesAndNamesThePlace) {
  // Returns kSong with the first match of one piece of text swapped. A piece that is missing is
  // reported and the song comes back whole; without that report the case would fail later with a
  // puzzling message, because an undamaged song parses. ASSERT_NE cannot be used, since it returns
  // no value from a lambda that must return a string.
  auto song = [](const std::string& from, const std::string& to) {
    std::string s = kSong;
    auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
  };
  // Each case holds one mistake, so the message can only be about that one. Changing G5:4 to G5:3,
  // for example, leaves the second bar with 3 of its 4 beats.
  struct Case {
    std::string json;
    const char* says;
  } cases[] = {
      {"{not json", "not valid JSON"},
      {"[1, 2]", "must be a JSON object"},
      {R"({"name": "x", "type": "noise"})", "recipe.type"},
      {R"({"type": "effect", "layers": []})", "recipe.name"},
      {R"({"name": "x", "type": "effect", "layers": []})", "x.layers"},
      {R"({"name": "x", "type": "effect", "layers": [{"wave": "sine", "colour": 1}]})",
       "unknown key 'colour'"},
      {R"({"name": "x", "type": "effect", "layers": [{"wave": "sawtooth"}]})", "x.layers[0].wave"},
      {R"({"name": "x", "type": "effect", "layers": [{"env": {"attack": -1}}]})", "x.layers[0].env.attack"},
      {R"({"name": "x", "type": "effect", "layers": [{"freq": "high"}]})",
       "x.layers[0].freq: must be a number"},
      {R"({"name": "x", "type": "effect", "layers": [{"note": "Q4"}]})", "x.layers[0].note"},
      {R"({"name": "x", "type": "effect", "layers": [{"notes": "C4:1 C4:x"}]})", "x.layers[0].notes"},
      {R"({"name": "x", "type": "effect", "layers": [{"filter": {"cutoff": 300}}]})", "filter.type"},
      {R"({"name": "x", "type": "effect", "layers": [{"partials": [[1]]}]})", "partials[0]"},
      {song("G5:4\"", "G5:3\""), "bar 2 has 3"},
      {song("\"bass\", \"pattern\"", "\"drums\", \"pattern\""), "unknown instrument 'drums'"},
      {song("\"form\": [\"A\", \"A\"]", "\"form\": [\"A\", \"B\"]"), "unknown section \"B\""},
      {song("\"chords\": \"C | G7\",", ""), "needs the section's chords"},
      {song("x...x...x...x...", "x...x...x...x.."), "steps: must fill"},
      {song("x...x...x...x...", "x...x..?x...x..."), "unknown step '?'"},
      {song("\"tempo\": 120", "\"tempo\": 1000"), "tune.tempo"},
      {song("\"notes\": \"a\"", "\"notes\": \"a\", \"pattern\": \"1:4\""), "exactly one of"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSoundRecipe(c.json, error)) << c.json;
    // Only a fragment has to match, so the wording around it may change without touching the
    // table.
    EXPECT_NE(error.find(c.says), std::string::npos) << "expected '" << c.says << "' in: " << error;
  }
}

}  // namespace
}  // namespace velvoria::engine::synth
