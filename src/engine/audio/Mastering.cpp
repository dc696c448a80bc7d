/*
 * Measures clips and reshapes them in place, a frame being two neighbouring floats, left then
 * right. The level measurements end in ToDb, whose -120 stands for silence. Normalize takes such a
 * level from its caller, turns its distance from the target into a gain and measures the peak
 * itself, so the level passed in must belong to the clip as it is at that moment.
 */
#include "engine/audio/Mastering.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthDsp.h"

namespace velvoria::engine::synth {

namespace {
// Takes a mean of squares, hence the factor 10 where amplitudes use 20: 0.25 gives about -6 dB.
float ToDb(double meanSquare) {
  return meanSquare <= 1e-12 ? -120.0f : float(10.0 * std::log10(meanSquare));
}
}  // namespace

float DbToGain(float db) {
  return float(std::pow(10.0, db / 20.0));
}

float Peak(const std::vector<float>& stereo) {
  float peak = 0.0f;
  for (float s : stereo) peak = std::max(peak, std::fabs(s));
  return peak;
}

float RmsDb(const std::vector<float>& stereo) {
  if (stereo.empty()) return -120.0f;
  double sum = 0.0;
  for (float s : stereo) sum += double(s) * s;
  return ToDb(sum / double(stereo.size()));
}

float LoudestWindowDb(const std::vector<float>& stereo, float sampleRate, float window) {
  const std::size_t frames = stereo.size() / 2;
  const std::size_t w = std::max<std::size_t>(1, std::min(frames, std::size_t(window * sampleRate)));
  if (frames == 0) return -120.0f;
  double sum = 0.0, best = 0.0;
  auto frameEnergy = [&](std::size_t f) {
    return (double(stereo[2 * f]) * stereo[2 * f] + double(stereo[2 * f + 1]) * stereo[2 * f + 1]) * 0.5;
  };
  for (std::size_t f = 0; f < frames; ++f) {
    // A running sum: each frame enters once and leaves `w` frames later, so a longer window costs
    // no more. The part-filled windows at the start do no harm, as energies are not negative and
    // `w` is at most `frames`, so a full window always follows.
    sum += frameEnergy(f);
    if (f >= w) sum -= frameEnergy(f - w);
    best = std::max(best, sum);
  }
  return ToDb(best / double(w));
}

float PerceivedLoudnessDb(const std::vector<float>& stereo, float sampleRate) {
  std::vector<float> weighted(stereo.size());
  SvfFilter low[2], high[2];
  for (int ch = 0; ch < 2; ++ch) {
    low[ch].Set(100.0f, 0.707f, sampleRate);
    high[ch].Set(2000.0f, 0.707f, sampleRate);
  }
  for (std::size_t i = 0; i < stereo.size(); ++i) {
    const int ch = int(i % 2);
    // Each channel has its own filters because they carry state from sample to sample; sharing one
    // would mix left into right.
    float x = low[ch].Process(stereo[i], FilterType::HighPass);
    weighted[i] = x + 0.5f * high[ch].Process(x, FilterType::HighPass);
  }
  return LoudestWindowDb(weighted, sampleRate);
}

float DcOffset(const std::vector<float>& stereo) {
  const std::size_t frames = stereo.size() / 2;
  if (frames == 0) return 0.0f;
  double l = 0.0, r = 0.0;
  for (std::size_t f = 0; f < frames; ++f) {
    l += stereo[2 * f];
    r += stereo[2 * f + 1];
  }
  l /= double(frames);
  r /= double(frames);
  return float(std::fabs(l) > std::fabs(r) ? l : r);
}

void ApplyGain(std::vector<float>& stereo, float gain) {
  for (float& s : stereo) s *= gain;
}

void BlockDc(std::vector<float>& stereo, float sampleRate) {
  DcBlocker left(sampleRate), right(sampleRate);
  for (std::size_t f = 0; f + 1 < stereo.size(); f += 2) {
    stereo[f] = left.Process(stereo[f]);
    stereo[f + 1] = right.Process(stereo[f + 1]);
  }
}

void SubtractMean(std::vector<float>& stereo) {
  const std::size_t frames = stereo.size() / 2;
  if (frames == 0) return;
  double l = 0.0, r = 0.0;
  for (std::size_t f = 0; f < frames; ++f) {
    l += stereo[2 * f];
    r += stereo[2 * f + 1];
  }
  const float ml = float(l / double(frames)), mr = float(r / double(frames));
  for (std::size_t f = 0; f < frames; ++f) {
    stereo[2 * f] -= ml;
    stereo[2 * f + 1] -= mr;
  }
}

void FadeEdges(std::vector<float>& stereo, float sampleRate, float fadeIn, float fadeOut) {
  const std::size_t frames = stereo.size() / 2;
  const std::size_t in = std::min(frames, std::size_t(fadeIn * sampleRate));
  const std::size_t out = std::min(frames, std::size_t(fadeOut * sampleRate));
  for (std::size_t f = 0; f < in; ++f) {
    // With `in` at 4 the gains are 0, 0.25, 0.5 and 0.75. Where the two fades overlap on a short
    // clip, their gains multiply.
    float g = float(f) / float(in);
    stereo[2 * f] *= g;
    stereo[2 * f + 1] *= g;
  }
  for (std::size_t k = 0; k < out; ++k) {
    std::size_t f = frames - 1 - k;
    float g = float(k) / float(out);
    stereo[2 * f] *= g;
    stereo[2 * f + 1] *= g;
  }
}

void TrimTail(std::vector<float>& stereo, float sampleRate, float floorDb, float keep) {
  // The floor is relative to the clip's own peak: -60 dB under a peak of 0.5 is 0.0005.
  const float floor = DbToGain(floorDb) * std::max(Peak(stereo), 1e-9f);
  std::size_t frames = stereo.size() / 2;
  std::size_t last = 0;
  for (std::size_t f = 0; f < frames; ++f)
    if (std::fabs(stereo[2 * f]) > floor || std::fabs(stereo[2 * f + 1]) > floor) last = f;
  std::size_t end = std::min(frames, last + 1 + std::size_t(keep * sampleRate));
  stereo.resize(end * 2);
}

void Normalize(std::vector<float>& stereo, float measuredDb, float targetDb, bool softClip) {
  if (measuredDb <= -119.0f) return;
  float gain = DbToGain(targetDb - measuredDb);
  const float peak = Peak(stereo) * gain;
  // `peak` already includes the gain, so this puts the highest sample at the ceiling and leaves
  // the clip quieter than `targetDb`.
  if (peak > kPeakCeiling && !softClip) gain *= kPeakCeiling / peak;
  ApplyGain(stereo, gain);
  if (!softClip || peak <= kPeakCeiling) return;
  // Above the knee, levels bend smoothly towards the ceiling and never reach it.
  const float knee = kPeakCeiling * 0.7f;
  const float room = kPeakCeiling - knee;
  for (float& s : stereo) {
    float a = std::fabs(s);
    // tanh starts with slope 1, so the curve leaves the knee without a corner. With the knee near
    // 0.624 and `room` near 0.267, a level of 1.0 becomes about 0.861.
    if (a > knee) s = std::copysign(knee + room * std::tanh((a - knee) / room), s);
  }
}

}  // namespace velvoria::engine::synth
