#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/audio/Mastering.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundRenderer.h"
#include "game/services/SoundManager.h"

namespace velvoria {
namespace {

using engine::AudioClip;
using engine::SoundBank;
namespace synth = engine::synth;

float PeakOf(const std::vector<float>& s, std::size_t fromFrame, std::size_t toFrame) {
  float peak = 0.0f;
  for (std::size_t f = fromFrame; f < toFrame; ++f)
    peak = std::max({peak, std::fabs(s[2 * f]), std::fabs(s[2 * f + 1])});
  return peak;
}

// Zero crossings per second of the mid signal: a rough measure of how bright a sound is.
float CrossingRate(const AudioClip& clip, const std::vector<float>& s) {
  int n = 0;
  for (std::size_t f = 1; f < s.size() / 2; ++f) {
    float a = s[2 * f - 2] + s[2 * f - 1], b = s[2 * f] + s[2 * f + 1];
    n += (a < 0.0f) != (b < 0.0f);
  }
  return float(n) / float(clip.Seconds());
}

// The biggest step between neighbouring samples anywhere in a channel, and the RMS of all steps.
void Steps(const std::vector<float>& s, int channel, float& rms) {
  double sum = 0.0;
  const std::size_t frames = s.size() / 2;
  for (std::size_t f = 1; f < frames; ++f) {
    double d = s[2 * f + std::size_t(channel)] - s[2 * (f - 1) + std::size_t(channel)];
    sum += d * d;
  }
  rms = float(std::sqrt(sum / double(frames - 1)));
}

const SoundBank& GameSounds() {
  static const SoundBank bank = [] {
    SoundBank::LoadReport report;
    SoundBank b = SoundBank::LoadFolder(VELVORIA_SOUNDS_DIR, report);
    for (const auto& e : report.errors) ADD_FAILURE() << e;
    return b;
  }();
  return bank;
}

// One effect rendered from its shipped recipe.
engine::ClipRef RenderShipped(const std::string& name) {
  std::ifstream in(std::string(VELVORIA_SOUNDS_DIR) + "/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto recipe = synth::ParseSoundRecipe(text.str(), error);
  EXPECT_TRUE(recipe) << name << ": " << error;
  return recipe ? synth::RenderRecipe(*recipe) : nullptr;
}

// One test renders the whole set once and measures every clip: rendering is the slow part.
TEST(SoundClips, EveryClipOfTheGameIsThereAndMeasuresWell) {
  const SoundBank& bank = GameSounds();
  const auto& names = SoundManager::ClipNames();
  EXPECT_EQ(bank.Clips().size(), names.size()) << "a recipe for every clip field and no others";
  const float rate = 44100.0f;

  struct Print {
    std::string name;
    double seconds;
    float crossings;
  };
  std::vector<Print> prints;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name(names[i]);
    SCOPED_TRACE(name);
    auto clip = bank.Get(name);
    ASSERT_TRUE(clip) << "no recipe for " << name;
    ASSERT_EQ(clip->SampleRate(), 44100);
    const auto s = clip->FloatSamples();
    const std::size_t frames = std::size_t(clip->Frames());
    EXPECT_LE(synth::Peak(s), synth::kPeakCeiling + 1e-3f) << "clipping";
    EXPECT_LT(std::fabs(synth::DcOffset(s)), 0.003f) << "DC offset";

    if (i < SoundManager::kEffectClipCount) {
      EXPECT_FALSE(clip->Loops());
      EXPECT_GE(clip->Seconds(), 0.03);
      EXPECT_LE(clip->Seconds(), 4.5) << "effects are short";
      EXPECT_LT(PeakOf(s, 0, 1), 0.01f) << "starts with a click";
      EXPECT_LT(PeakOf(s, frames - std::size_t(0.005f * rate), frames), 0.01f) << "ends with a click";
      const float loudness = synth::PerceivedLoudnessDb(s, rate);
      EXPECT_GE(loudness, -24.0f) << "too quiet beside the others";
      EXPECT_LE(loudness, -10.0f) << "too loud beside the others";
      prints.push_back({name, clip->Seconds(), CrossingRate(*clip, s)});
    } else {
      EXPECT_TRUE(clip->Loops());
      EXPECT_GE(clip->Seconds(), 60.0) << "music plays a minute before it repeats";
      const float rms = synth::RmsDb(s);
      EXPECT_GE(rms, -24.0f);
      EXPECT_LE(rms, -14.0f);
      for (int ch = 0; ch < 2; ++ch) {
        float stepRms = 0.0f;
        Steps(s, ch, stepRms);
        const float jump = std::fabs(s[std::size_t(ch)] - s[2 * (frames - 1) + std::size_t(ch)]);
        EXPECT_LT(jump, 4.0f * stepRms + 0.002f) << "the loop point jumps on channel " << ch;
      }
    }
  }

  // No two effects are the same sound: they differ in length or in brightness.
  for (std::size_t a = 0; a < prints.size(); ++a)
    for (std::size_t b = a + 1; b < prints.size(); ++b) {
      bool sameLength = std::fabs(prints[a].seconds - prints[b].seconds) < 0.002;
      bool sameBrightness =
          std::fabs(prints[a].crossings - prints[b].crossings) < 0.02f * prints[a].crossings;
      EXPECT_FALSE(sameLength && sameBrightness)
          << prints[a].name << " and " << prints[b].name << " sound alike";
    }
}

// Some clips have a character the game relies on: a quick pop, a low thud, bright glass, a rising whoosh.
TEST(SoundClips, KeyEffectsHaveTheirCharacter) {
  struct Case {
    const char* name;
    double maxSeconds;
    float minCrossings;
    float maxCrossings;
  } cases[] = {{"Merge", 0.3, 200.0f, 3000.0f},       {"ItemStop", 0.2, 0.0f, 600.0f},
               {"GlassHit", 0.6, 3000.0f, 1e9f},      {"buttonClick", 0.1, 500.0f, 1e9f},
               {"BombExplosion", 1.5, 0.0f, 4000.0f}, {"WrongMatch", 0.6, 0.0f, 1500.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = RenderShipped(c.name);
    ASSERT_TRUE(clip);
    auto s = clip->FloatSamples();
    EXPECT_LE(clip->Seconds(), c.maxSeconds);
    float crossings = CrossingRate(*clip, s);
    EXPECT_GE(crossings, c.minCrossings);
    EXPECT_LE(crossings, c.maxCrossings);
  }
  // The whoosh before the mega explosion rises: its last quarter is louder than its first.
  auto whoosh = RenderShipped("PreMegaExplosion");
  ASSERT_TRUE(whoosh);
  auto s = whoosh->FloatSamples();
  const std::size_t q = s.size() / 4;
  std::vector<float> first(s.begin(), s.begin() + std::ptrdiff_t(q)),
      last(s.end() - std::ptrdiff_t(q), s.end());
  EXPECT_GT(synth::RmsDb(last), synth::RmsDb(first) + 10.0f);
}

}  // namespace
}  // namespace velvoria
