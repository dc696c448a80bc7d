#pragma once
// The signal-processing building blocks of the synthesiser: band-limited oscillators, noise, ADSR
// envelopes, a state-variable filter, a DC blocker and a small stereo reverb. Voices (SynthVoice) and
// the music sequencer chain them; everything runs offline, one sample at a time, with no allocation.

#include <array>
#include <cstdint>
#include <vector>

namespace velvoria::engine::synth {

inline constexpr float kPi = 3.14159265358979f;

enum class Waveform { Sine, Triangle, Saw, Square, Noise };

// Sine of a phase given in turns (0..1 is one period), from a table with linear interpolation.
float SineTurns(float phase);

// A cheap, deterministic white-noise source (xorshift) in -1..1.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) * (2.0f / 4294967295.0f) - 1.0f;
  }
  // A uniform value in 0..1, for humanising timing and velocity.
  float Uniform() { return (Next() + 1.0f) * 0.5f; }

 private:
  std::uint32_t state_;
};

// A phase-accumulating oscillator. Saw and square are band-limited with polyBLEP so high notes stay
// clean; `phaseOffset` (in turns) lets a caller add phase modulation for FM.
class Oscillator {
 public:
  Oscillator(Waveform wave, float pulseWidth, float startPhase, std::uint32_t noiseSeed)
      : wave_(wave), pulseWidth_(pulseWidth), phase_(startPhase), noise_(noiseSeed) {}
  // One sample at `frequency` Hz; advances the phase by frequency / sampleRate.
  float Next(float frequency, float sampleRate, float phaseOffset = 0.0f);

 private:
  Waveform wave_;
  float pulseWidth_;
  float phase_;
  NoiseSource noise_;
};

// Shape of an amplitude envelope, in seconds (sustain is a level 0..1). `curve` bends decay and
// release: 0 is a straight line, larger values fall faster at first as struck and plucked sounds do.
struct AdsrShape {
  float attack = 0.005f;
  float hold = 0.0f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
  float curve = 4.0f;
};

// An ADSR envelope for one note whose key is held for `gate` seconds. It starts at exactly 0 and
// reaches exactly 0 at the end of the release, so a note never clicks.
class Envelope {
 public:
  Envelope(const AdsrShape& shape, float gate, float sampleRate);
  float Next();
  // Samples from the start until the release has ended.
  std::int64_t LengthSamples() const { return length_; }

 private:
  // A falling segment from `from` to `to` over n samples, with the envelope's curve.
  struct Segment {
    float from = 0.0f;
    float to = 0.0f;
    float g = 1.0f;     // runs from 1 down to gEnd
    float coef = 1.0f;  // per-sample factor of g
    float gEnd = 0.0f;
    float step = 0.0f;  // used instead when the curve is straight
    float linear = 0.0f;
    bool straight = true;
    void Begin(float from, float to, std::int64_t n, float curve);
    float Next();
  };
  float LevelAt(std::int64_t i);

  AdsrShape shape_;
  std::int64_t attackEnd_, holdEnd_, decayEnd_, gateEnd_, length_;
  std::int64_t index_ = 0;
  float level_ = 0.0f;
  Segment segment_;
  int stage_ = 0;
};

enum class FilterType { None, LowPass, HighPass, BandPass };

// A topology-preserving state-variable filter: stable while its cutoff moves, which filter sweeps
// need. Coefficients are recomputed only when the cutoff or resonance changes noticeably.
class SvfFilter {
 public:
  void Set(float cutoff, float q, float sampleRate);
  float Process(float x, FilterType type);

 private:
  float g_ = 0.0f, k_ = 1.0f, a1_ = 1.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
  float lastCutoff_ = -1.0f, lastQ_ = -1.0f;
};

// A one-pole high-pass near 20 Hz that removes any constant offset.
class DcBlocker {
 public:
  explicit DcBlocker(float sampleRate);
  float Process(float x) {
    float y = x - x1_ + r_ * y1_;
    x1_ = x;
    y1_ = y;
    return y;
  }

 private:
  float r_;
  float x1_ = 0.0f, y1_ = 0.0f;
};

// A small stereo reverb (parallel damped combs into series all-passes, per channel with spread
// lengths). `size` 0..1 sets the decay, `damp` 0..1 darkens the tail.
class Reverb {
 public:
  Reverb(float sampleRate, float size, float damp);
  // Adds the reverb of the mono `input` to out[0] (left) and out[1] (right).
  void Process(float input, float& left, float& right);

 private:
  struct Comb {
    std::vector<float> buffer;
    std::size_t index = 0;
    float store = 0.0f;
    float Process(float x, float feedback, float damp);
  };
  struct AllPass {
    std::vector<float> buffer;
    std::size_t index = 0;
    float Process(float x);
  };
  std::array<Comb, 6> combs_[2];
  std::array<AllPass, 3> allPasses_[2];
  float feedback_;
  float damp_;
};

// Converts between note numbers (MIDI numbering: 69 is A4 at 440 Hz) and frequencies.
float NoteFrequency(float note);

}  // namespace velvoria::engine::synth
