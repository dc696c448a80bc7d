#pragma once
// Turns recipes into clips: effects are their layers mixed, echoed, cleaned of DC, trimmed and brought
// to their loudness; music is sequenced (chords, patterns, drums, swing, a little human timing),
// mixed with delay and reverb, and folded at its end so the loop point is seamless.
// Used by the SoundBank at start-up and by the sound export tool.

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace velvoria::engine::synth {

inline constexpr int kSampleRate = 44100;
// Raise whenever the rendering changes, so cached clips made by an older synthesiser are not used.
inline constexpr int kRendererVersion = 2;

ClipRef RenderEffect(const EffectRecipe& recipe, int sampleRate = kSampleRate);
ClipRef RenderMusic(const MusicRecipe& recipe, int sampleRate = kSampleRate);
// Renders the music straight into a 16-bit stereo WAV file, a few thousand frames at a time: the track
// is never whole in memory (only its first seconds, onto which its ring-out folds). The file appears
// whole or not at all; false when it cannot be written.
bool RenderMusicToFile(const MusicRecipe& recipe, const std::filesystem::path& file,
                       int sampleRate = kSampleRate);
ClipRef RenderRecipe(const SoundRecipe& recipe, int sampleRate = kSampleRate);

}  // namespace velvoria::engine::synth
