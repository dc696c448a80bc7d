#pragma once
// Sound recipes: the data (data/sounds/*.json) our effects and music are synthesised from, and the
// reader that checks them. An effect is a few voice layers (single notes or short note runs) with an
// optional echo and reverb; a music track is instruments, sections (chords and parts) and a form.
// Read by the SoundBank; a damaged recipe yields an error naming the file's bad place, never a clip.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/audio/NoteText.h"
#include "engine/audio/SynthVoice.h"

namespace velvoria::engine::synth {

// A feedback echo: for effects `delay` is in seconds, for music in beats.
struct EchoSettings {
  float delay = 0.0f;
  float feedback = 0.0f;
  float mix = 0.0f;
};
struct ReverbSettings {
  float size = 0.5f;
  float damp = 0.5f;
  float mix = 0.0f;
};

struct EffectLayer {
  VoiceSettings voice;
  float start = 0.0f;  // seconds
  float frequency = 440.0f;
  float gate = -1.0f;             // seconds the single note is held; below 0: through attack, hold and decay
  std::optional<Sequence> notes;  // a run of notes at the effect's tempo instead of the single note
  float legato = 0.9f;            // part of each run note's length that it is held
  float tempo = 0.0f;             // beats per minute of the run; 0 takes the effect's tempo
  int transpose = 0;
};

// The longest clips a recipe may make, its ring-out aside: several times our longest track (under two
// minutes) and our longest effect (a few seconds). A longer recipe is refused, so a damaged one cannot
// fill memory or the disk, nor hold the start and the quit while it renders.
inline constexpr double kMaxMusicSeconds = 300.0;
inline constexpr double kMaxEffectSeconds = 30.0;

struct EffectRecipe {
  std::string name;
  float loudness = -16.0f;  // dBFS of the loudest 30 ms
  float tempo = 120.0f;
  std::vector<EffectLayer> layers;
  EchoSettings echo;
  ReverbSettings reverb;
  // Seconds until the last layer's last note is released.
  double Seconds() const;
};

struct Instrument {
  VoiceSettings voice;
  float reverbSend = 0.15f;
  float delaySend = 0.0f;
  float humanize = 0.004f;       // seconds of random timing spread
  float velocityJitter = 0.08f;  // random velocity spread
  float legato = 0.9f;
  float drumFrequency = 0.0f;  // above 0: a drum, always at this pitch
  float drumGate = -1.0f;      // below 0: through attack, hold and decay
};

enum class PartKind { Notes, Pattern, Harmony, Steps };

// One instrument's line through a section: written notes, a degree pattern over the chords (bass
// lines, arpeggios), chord hits in a rhythm, or a drum step grid.
struct MusicPart {
  std::string instrument;
  PartKind kind = PartKind::Notes;
  Sequence sequence;
  std::string steps;  // one character per step: x hit, o soft hit, . rest
  int stepsPerBeat = 4;
  int octave = 3;         // pattern parts: the octave of the chord's root
  int voicingFloor = 55;  // harmony parts: chord tones sit at or above this note
  int transpose = 0;
  float velocity = 1.0f;
};

struct MusicSection {
  std::string name;
  double beats = 0.0;
  std::vector<ChordSpan> chords;
  std::vector<MusicPart> parts;
};

struct MusicRecipe {
  std::string name;
  float tempo = 100.0f;
  int beatsPerBar = 4;
  float swing = 0.0f;
  float loudness = -18.0f;  // dBFS RMS of the whole track
  std::uint32_t seed = 1;
  ReverbSettings reverb;
  EchoSettings delay;
  std::map<std::string, Instrument> instruments;
  std::vector<MusicSection> form;  // the sections in playing order
  double Beats() const;
  double Seconds() const { return Beats() * 60.0 / tempo; }
};

using SoundRecipe = std::variant<EffectRecipe, MusicRecipe>;

// Reads one recipe from JSON text. On failure returns none with the bad place in `error`.
std::optional<SoundRecipe> ParseSoundRecipe(std::string_view json, std::string& error);

}  // namespace velvoria::engine::synth
