#pragma once
// Turns recipes into clips: effects are their layers mixed, echoed, cleaned of DC, trimmed and brought
// to their loudness; music is sequenced (chords, patterns, drums, swing, a little human timing),
// mixed with delay and reverb, and folded at its end so the loop point is seamless.
// Used by the SoundBank at start-up and by the sound export tool.

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace velvoria::engine::synth {

inline constexpr int kSampleRate = 44100;
// Raise whenever the rendering changes, so cached clips made by an older synthesiser are not used.
inline constexpr int kRendererVersion = 1;

ClipRef RenderEffect(const EffectRecipe& recipe, int sampleRate = kSampleRate);
ClipRef RenderMusic(const MusicRecipe& recipe, int sampleRate = kSampleRate);
ClipRef RenderRecipe(const SoundRecipe& recipe, int sampleRate = kSampleRate);

}  // namespace velvoria::engine::synth
