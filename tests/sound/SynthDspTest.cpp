/*
 * Feeds known signals through the synthesiser's building blocks and measures what comes out:
 * levels for envelopes, zero crossings for pitch, RMS for filter gain and summed energy for the
 * reverb's decay. The blocks work one sample at a time and keep state between calls, so the tests
 * run them in plain loops and often judge only the later samples, once the start has settled.
 */
#include "engine/audio/SynthDsp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velvoria::engine::synth {
namespace {

constexpr float kRate = 44100.0f;

// Plays an envelope to its end and collects the levels. It is taken by value, so the caller's own
// envelope is not advanced.
std::vector<float> Levels(Envelope env) {
  std::vector<float> out;
  for (std::int64_t i = 0; i < env.LengthSamples(); ++i) out.push_back(env.Next());
  return out;
}

// Root mean square of the samples from index `from` on. That index must be below the size, or the
// division has no samples to divide by.
float Rms(const std::vector<float>& x, std::size_t from) {
  double sum = 0.0;
  for (std::size_t i = from; i < x.size(); ++i) sum += double(x[i]) * x[i];
  return float(std::sqrt(sum / double(x.size() - from)));
}

TEST(SynthDsp, EnvelopesStartAndEndAtSilence) {
  const AdsrShape shapes[] = {{0.01f, 0.0f, 0.1f, 0.5f, 0.2f, 4.0f},
                              {0.0f, 0.0f, 0.05f, 0.0f, 0.01f, 0.0f},
                              {0.3f, 0.1f, 0.2f, 1.0f, 0.5f, 8.0f}};
  for (const auto& shape : shapes) {
    // The shortest gate, 5 ms, ends before the 10 ms and 300 ms attacks do, so the release must
    // also start correctly from a level that is still rising.
    for (float gate : {0.005f, 0.2f, 1.0f}) {
      auto levels = Levels(Envelope(shape, gate, kRate));
      ASSERT_FALSE(levels.empty());
      EXPECT_EQ(levels.front(), 0.0f) << "attack " << shape.attack;
      EXPECT_LT(levels.back(), 0.01f) << "release " << shape.release << " gate " << gate;
      EXPECT_LE(*std::max_element(levels.begin(), levels.end()), 1.0f);
      EXPECT_GE(*std::min_element(levels.begin(), levels.end()), 0.0f);
    }
  }
}

TEST(SynthDsp, EnvelopeHoldsItsSustainWhileTheKeyIsDown) {
  Envelope env({0.01f, 0.0f, 0.05f, 0.6f, 0.1f, 4.0f}, 0.5f, kRate);
  // The length is the gate plus the release: 0.5 s + 0.1 s, or 26460 samples. The levels read
  // below fall in the sustain (0.3 s), at the top of the attack (0.01 s) and late in the release
  // (0.58 s).
  EXPECT_EQ(env.LengthSamples(), std::int64_t(0.6f * kRate + 0.5f));
  auto levels = Levels(env);
  EXPECT_NEAR(levels[std::size_t(0.3f * kRate)], 0.6f, 1e-4f);
  EXPECT_NEAR(levels[std::size_t(0.01f * kRate)], 1.0f, 0.01f);
  EXPECT_LT(levels[std::size_t(0.58f * kRate)], 0.1f);
}

TEST(SynthDsp, OscillatorsStayInRangeAndHitTheirPitch) {
  for (Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::Saw, Waveform::Square, Waveform::Noise}) {
    Oscillator osc(w, 0.5f, 0.0f, 7u);
    int crossings = 0;
    float last = 0.0f, peak = 0.0f;
    for (int i = 0; i < int(kRate); ++i) {
      float s = osc.Next(440.0f, kRate);
      peak = std::max(peak, std::fabs(s));
      // One rising zero crossing per cycle, so a second of samples counts the frequency. Noise has
      // no pitch and skips that check.
      if (i > 0 && last < 0.0f && s >= 0.0f) ++crossings;
      last = s;
    }
    EXPECT_LE(peak, 1.1f) << int(w);
    EXPECT_GT(peak, 0.5f) << int(w);
    if (w != Waveform::Noise) {
      EXPECT_NEAR(crossings, 440, 3) << int(w);
    }
  }
}

TEST(SynthDsp, FiltersPassTheirBandAndStopTheRest) {
  auto through = [](FilterType type, float cutoff, float frequency) {
    SvfFilter f;
    f.Set(cutoff, 0.707f, kRate);
    Oscillator osc(Waveform::Sine, 0.5f, 0.0f, 1u);
    std::vector<float> out;
    for (int i = 0; i < 8820; ++i) out.push_back(f.Process(osc.Next(frequency, kRate), type));
    // Skips the first 0.1 s while the filter settles, then divides by the RMS of a full-scale
    // sine, so the result is the gain: 1 passes, 0 stops. The remaining 0.1 s holds whole cycles
    // of each test tone, 10 of them at 100 Hz.
    return Rms(out, 4410) / 0.7071f;
  };
  EXPECT_NEAR(through(FilterType::LowPass, 1000.0f, 100.0f), 1.0f, 0.05f);
  EXPECT_LT(through(FilterType::LowPass, 1000.0f, 10000.0f), 0.02f);
  EXPECT_LT(through(FilterType::HighPass, 1000.0f, 100.0f), 0.02f);
  EXPECT_NEAR(through(FilterType::HighPass, 1000.0f, 10000.0f), 1.0f, 0.05f);
  EXPECT_NEAR(through(FilterType::BandPass, 1000.0f, 1000.0f), 1.0f, 0.05f);
  EXPECT_LT(through(FilterType::BandPass, 1000.0f, 10000.0f), 0.15f);
}

TEST(SynthDsp, DcBlockerRemovesAConstantOffset) {
  DcBlocker dc(kRate);
  float y = 0.0f;
  for (int i = 0; i < int(kRate); ++i) y = dc.Process(0.5f);
  EXPECT_LT(std::fabs(y), 1e-3f);
}

TEST(SynthDsp, ReverbRingsOnAndDiesAway) {
  Reverb reverb(kRate, 0.5f, 0.5f);
  float l = 0.0f, r = 0.0f;
  reverb.Process(1.0f, l, r);
  double early = 0.0, late = 0.0;
  for (int i = 1; i < int(kRate) * 4; ++i) {
    float a = 0.0f, b = 0.0f;
    reverb.Process(0.0f, a, b);
    // Compares the energy of the first quarter second with that of the fourth second. The
    // impulse's own output sample is in neither sum.
    if (i < int(kRate) / 4) early += double(a) * a + double(b) * b;
    if (i > int(kRate) * 3) late += double(a) * a + double(b) * b;
  }
  EXPECT_GT(early, 1e-6);
  EXPECT_LT(late, early * 1e-4);
}

TEST(SynthDsp, NoteFrequenciesFollowEqualTemperament) {
  EXPECT_FLOAT_EQ(NoteFrequency(69.0f), 440.0f);
  // Note 60 lies nine semitones below 69, so 440 x 2^(-9/12) = 261.63 Hz; 81 is an octave above
  // and doubles it.
  EXPECT_NEAR(NoteFrequency(60.0f), 261.63f, 0.01f);
  EXPECT_NEAR(NoteFrequency(81.0f), 880.0f, 0.01f);
}

}  // namespace
}  // namespace velvoria::engine::synth
