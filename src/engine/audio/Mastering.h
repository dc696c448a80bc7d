#pragma once
// The finishing steps every rendered clip goes through, and the measurements they and the tests use:
// DC removal, edge fades, loudness (RMS and loudest short window) and peak, and gain to a target.
// Works on interleaved stereo float PCM.

#include <vector>

namespace velvoria::engine::synth {

// No clip leaves the synthesiser above -1 dBFS.
inline constexpr float kPeakCeiling = 0.891f;

float Peak(const std::vector<float>& stereo);
// RMS of the whole clip, in dBFS (-120 for silence).
float RmsDb(const std::vector<float>& stereo);
// RMS of the loudest `window`-second stretch, in dBFS: how loud a short effect sounds.
float LoudestWindowDb(const std::vector<float>& stereo, float sampleRate, float window = 0.03f);
// LoudestWindowDb of the clip heard through a rough ear-and-small-speaker weighting: little below
// 100 Hz counts, and the presence range above 2 kHz counts a little more. Effects are levelled by it.
float PerceivedLoudnessDb(const std::vector<float>& stereo, float sampleRate);
// Mean of each channel (DC offset), the larger of the two in magnitude.
float DcOffset(const std::vector<float>& stereo);

void ApplyGain(std::vector<float>& stereo, float gain);
// Removes DC with a 20 Hz high-pass running forward through the clip.
void BlockDc(std::vector<float>& stereo, float sampleRate);
// Subtracts each channel's mean: removes DC without a filter's start-up, keeping a loop seamless.
void SubtractMean(std::vector<float>& stereo);
// Linear fades over the first and last frames.
void FadeEdges(std::vector<float>& stereo, float sampleRate, float fadeIn, float fadeOut);
// Drops trailing frames quieter than `floorDb` (keeping `keep` seconds after the last loud frame).
void TrimTail(std::vector<float>& stereo, float sampleRate, float floorDb, float keep);
// Scales so that `measuredDb` becomes `targetDb`, then keeps peaks under the ceiling: by lowering the
// gain (`softClip` false) or by a smooth memoryless knee (true; loops stay seamless either way).
void Normalize(std::vector<float>& stereo, float measuredDb, float targetDb, bool softClip);

float DbToGain(float db);

}  // namespace velvoria::engine::synth
