#include "engine/audio/SoundRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Mastering.h"

namespace velvoria::engine::synth {
namespace {

SoundRecipe Parse(const std::string& json) {
  std::string error;
  auto r = ParseSoundRecipe(json, error);
  EXPECT_TRUE(r) << error;
  return r ? *r : SoundRecipe{};
}

float PeakOf(const std::vector<float>& s, std::size_t fromFrame, std::size_t toFrame) {
  float peak = 0.0f;
  for (std::size_t f = fromFrame; f < toFrame && 2 * f + 1 < s.size(); ++f)
    peak = std::max({peak, std::fabs(s[2 * f]), std::fabs(s[2 * f + 1])});
  return peak;
}

TEST(SoundRenderer, EffectsAreLevelledCleanAndSilentAtBothEnds) {
  auto clip = RenderRecipe(Parse(R"({"name": "Beep", "type": "effect", "loudness": -20,
    "layers": [{"wave": "square", "freq": 600, "gate": 0.3,
                "env": {"attack": 0, "decay": 0.2, "sustain": 0.5}}]})"));
  ASSERT_TRUE(clip);
  EXPECT_FALSE(clip->Loops());
  auto s = clip->FloatSamples();
  EXPECT_NEAR(PerceivedLoudnessDb(s, float(clip->SampleRate())), -20.0f, 0.3f);
  EXPECT_LE(Peak(s), kPeakCeiling + 1e-3f);
  EXPECT_LT(std::fabs(DcOffset(s)), 1e-3f);
  EXPECT_LT(PeakOf(s, 0, 1), 1e-3f);
  EXPECT_LT(PeakOf(s, std::size_t(clip->Frames()) - 2, std::size_t(clip->Frames())), 1e-3f);
  EXPECT_GT(clip->Seconds(), 0.3);
  EXPECT_LT(clip->Seconds(), 0.5);
}

TEST(SoundRenderer, AnEffectsEchoLengthensIt) {
  const char* dry = R"({"name": "Tick", "type": "effect", "layers": [{"wave": "sine", "freq": 900,
    "env": {"attack": 0.001, "decay": 0.05, "sustain": 0}}]})";
  const char* wet = R"({"name": "Tick", "type": "effect", "echo": {"delay": 0.2, "feedback": 0.4, "mix": 0.5},
    "layers": [{"wave": "sine", "freq": 900, "env": {"attack": 0.001, "decay": 0.05, "sustain": 0}}]})";
  EXPECT_GT(RenderRecipe(Parse(wet))->Seconds(), RenderRecipe(Parse(dry))->Seconds() + 0.3);
}

// A note that rings past the end of the loop must be heard again at its start, so the loop is seamless.
TEST(SoundRenderer, MusicFoldsWhatRingsPastTheLoopBackOntoItsStart) {
  auto clip = RenderRecipe(Parse(R"({"name": "Ring", "type": "music", "tempo": 120, "beatsPerBar": 4,
    "instruments": {"bell": {"wave": "sine", "humanize": 0, "velocityJitter": 0, "reverb": 0,
                             "env": {"attack": 0.001, "decay": 1.5, "sustain": 0, "release": 0.2}}},
    "sections": {"A": {"bars": 1, "parts": [{"instrument": "bell", "notes": "r:3 A4:1"}]}},
    "form": ["A"]})"));
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->Loops());
  EXPECT_EQ(clip->Frames(), 2 * kSampleRate);  // one bar of four beats at 120 per minute
  auto s = clip->FloatSamples();
  EXPECT_GT(PeakOf(s, 0, 4410), 0.05f);                           // the bell's ring at the start
  EXPECT_LT(PeakOf(s, 44100, 44100 + 4410), PeakOf(s, 0, 4410));  // quieter just before it strikes again
  const float jump = std::fabs(s[s.size() - 2] - s[0]);
  EXPECT_LT(jump, 0.05f);
}

TEST(SoundRenderer, MusicChordsAndPatternsProduceTheirNotes) {
  // A pad on C then G: the rendered energy must sit at the chord tones, not between them.
  auto clip = RenderRecipe(Parse(R"({"name": "Pad", "type": "music", "tempo": 60, "beatsPerBar": 4,
    "instruments": {"pad": {"wave": "sine", "humanize": 0, "velocityJitter": 0, "reverb": 0, "legato": 1.0,
                            "env": {"attack": 0.01, "decay": 0.1, "sustain": 1, "release": 0.05}}},
    "sections": {"A": {"bars": 2, "chords": "C | G",
                       "parts": [{"instrument": "pad", "pattern": "1:4", "octave": 3}]}},
    "form": ["A"]})"));
  ASSERT_TRUE(clip);
  auto s = clip->FloatSamples();
  // Count zero crossings of the left channel over one second inside each bar: C3 is 130.8 Hz, G3 196 Hz.
  auto crossings = [&](double from) {
    int n = 0;
    for (std::size_t f = std::size_t(from * kSampleRate); f < std::size_t((from + 1.0) * kSampleRate); ++f)
      n += s[2 * f] < 0.0f && s[2 * f + 2] >= 0.0f;
    return n;
  };
  EXPECT_NEAR(crossings(1.5), 131, 3);
  EXPECT_NEAR(crossings(5.5), 196, 3);
}

}  // namespace
}  // namespace velvoria::engine::synth
