#pragma once
// One synthesiser voice: what an instrument or an effect layer sounds like (oscillator or noise,
// partials, unison, FM, pitch sweep, vibrato, filter with sweep, drive, envelope), and the renderer
// that turns one note of it into mono samples. Effect recipes and the music sequencer both use it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/SynthDsp.h"

namespace velvoria::engine::synth {

// Phase modulation by a sine at `ratio` times the note's frequency; the index (radians of phase
// deviation) glides from `index` to `indexEnd` over `time` seconds, the usual way to make FM bells
// and electric pianos bright at the strike and mellow as they ring.
struct FmSettings {
  float ratio = 1.0f;
  float index = 0.0f;
  float indexEnd = 0.0f;
  float time = 0.2f;
};

// A filter whose cutoff glides (exponentially) from `cutoff` to `cutoffEnd` over `time` seconds.
// `keyTrack` 0..1 makes the cutoff follow the note's pitch (1: fully, relative to middle C).
struct FilterSettings {
  FilterType type = FilterType::None;
  float cutoff = 2000.0f;
  float cutoffEnd = 2000.0f;
  float time = 0.0f;
  float q = 0.707f;
  float keyTrack = 0.0f;
};

// A pitch wobble (semitones) that fades in after `delay` seconds, and an amplitude wobble (0..1).
struct VibratoSettings {
  float rate = 0.0f;
  float depth = 0.0f;
  float delay = 0.0f;
};
struct TremoloSettings {
  float rate = 0.0f;
  float depth = 0.0f;
};

// An extra sine-like partial at `ratio` times the pitch; `decay` scales the envelope's decay and
// release so higher partials can die away sooner (glass, bells).
struct Partial {
  float ratio = 1.0f;
  float gain = 1.0f;
  float decay = 1.0f;
};

struct VoiceSettings {
  Waveform wave = Waveform::Sine;
  float pulseWidth = 0.5f;
  std::vector<Partial> partials;  // empty: one oscillator at the pitch
  int unison = 1;                 // detuned copies, spread over `detune` cents
  float detune = 0.0f;
  float noise = 0.0f;  // white noise mixed into the oscillator, 0..1
  AdsrShape env;
  FmSettings fm;
  FilterSettings filter;
  VibratoSettings vibrato;
  TremoloSettings tremolo;
  float sweepFrom = 0.0f;  // pitch offset in semitones at the start of the note
  float sweepTo = 0.0f;    // offset reached after sweepTime (and kept)
  float sweepTime = 0.0f;
  float drive = 0.0f;  // soft saturation, 0 for none
  float gain = 1.0f;
  float pan = 0.0f;  // -1 left .. 1 right
};

// One note of `voice` at `frequency` Hz, held for `gate` seconds, rendered a block at a time: its
// length is the gate plus the longest release; `seed` varies noise and unison phases per note. The
// samples are those RenderNote makes, however the note is cut into blocks. `voice` must outlive it.
class NoteVoice {
 public:
  NoteVoice(const VoiceSettings& voice, float frequency, float gate, float velocity, float sampleRate,
            std::uint32_t seed);
  ~NoteVoice();
  NoteVoice(NoteVoice&&) noexcept;
  NoteVoice(const NoteVoice&) = delete;
  NoteVoice& operator=(const NoteVoice&) = delete;

  std::int64_t Length() const { return length_; }
  std::int64_t Position() const { return position_; }
  // Writes the next `count` samples (fewer at the note's end) to `out`; returns how many.
  std::int64_t Render(float* out, std::int64_t count);

 private:
  struct State;
  const VoiceSettings& voice_;
  float frequency_, velocity_, sampleRate_;
  std::unique_ptr<State> state_;
  std::int64_t length_ = 0, position_ = 0;
  float unisonGain_ = 1.0f, keyFactor_ = 1.0f, driveNorm_ = 1.0f;
  float pitch_ = 0.0f, fmIndex_ = 0.0f, tremolo_ = 1.0f;
  bool useFm_ = false;
};

// Renders one note of `voice` at `frequency` Hz, held for `gate` seconds, into `out` (replaced; its
// length is the gate plus the longest release). `seed` varies noise and unison phases per note.
void RenderNote(const VoiceSettings& voice, float frequency, float gate, float velocity, float sampleRate,
                std::uint32_t seed, std::vector<float>& out);

// Adds mono `note` into interleaved stereo `mix` from frame `startFrame`, panned with constant power;
// frames past the end of `mix` are dropped.
void AddPanned(const std::vector<float>& note, float gain, float pan, std::int64_t startFrame,
               std::vector<float>& mix);

}  // namespace velvoria::engine::synth
