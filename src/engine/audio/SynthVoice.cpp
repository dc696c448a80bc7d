/*
 * Turns a voice description into mono samples for one note and mixes such notes into stereo. The
 * NoteVoice constructor works out what stays fixed for the note: one envelope per partial, detuned
 * oscillators, gains and total length. Render then steps sample by sample, refreshing slow
 * parameters every kControlBlock samples and passing the mixed partials through filter, drive and
 * gains. Oscillator, filter and envelope state carries over between calls, so blocks must be
 * rendered in order.
 */
#include "engine/audio/SynthVoice.h"

#include <algorithm>
#include <cmath>

namespace velvoria::engine::synth {

namespace {

// Parameters that move slowly (pitch, cutoff, FM index, tremolo) are updated every this many samples.
constexpr int kControlBlock = 16;

// The running state of one partial; oscillators[u] and detuneRatio[u] belong to the same unison
// copy, so both vectors must grow together.
struct PartialVoice {
  std::vector<Oscillator> oscillators;  // one per unison copy
  std::vector<float> detuneRatio;
  Envelope envelope;
  float ratio;
  float gain;
};

AdsrShape ScaledEnvelope(const AdsrShape& env, float decayScale) {
  AdsrShape e = env;
  e.decay *= decayScale;
  e.release *= decayScale;
  return e;
}

// Exponential glide from a to b over `time` seconds, holding b afterwards.
float Glide(float a, float b, float time, float t) {
  // The power below needs both ends positive. Otherwise the value holds at a and jumps to b once
  // `time` has passed; a zero `time` gives b at once.
  if (time <= 0.0f || t >= time || a <= 0.0f || b <= 0.0f) return t >= time ? b : a;
  // Equal times give equal ratios: from 4000 to 1000 over 1 s, the value at 0.5 s is 4000 *
  // 0.25^0.5 = 2000.
  return a * std::pow(b / a, t / time);
}

}  // namespace

struct NoteVoice::State {
  std::vector<PartialVoice> parts;
  Oscillator modulator{Waveform::Sine, 0.5f, 0.0f, 1u};
  NoiseSource noise;
  SvfFilter filter;
};

NoteVoice::NoteVoice(const VoiceSettings& voice, float frequency, float gate, float velocity,
                     float sampleRate, std::uint32_t seed)
    : voice_(voice),
      frequency_(frequency),
      velocity_(velocity),
      sampleRate_(sampleRate),
      state_(std::make_unique<State>()) {
  // Unsigned arithmetic wraps, so any seed is valid, and the same seed gives the same phases
  // again.
  NoiseSource random(seed * 2654435761u + 12345u);
  std::vector<Partial> partials = voice.partials;
  // A default Partial has ratio, gain and decay 1, so an empty list plays one plain oscillator set
  // at the pitch.
  if (partials.empty()) partials.push_back({});
  const int unison = std::clamp(voice.unison, 1, 7);
  // Copies at scattered phases add up roughly as the square root of their number, so 4 copies are
  // each scaled by 0.5.
  unisonGain_ = 1.0f / std::sqrt(float(unison));

  state_->parts.reserve(partials.size());
  for (const auto& p : partials) {
    PartialVoice pv{{}, {}, Envelope(ScaledEnvelope(voice.env, p.decay), gate, sampleRate), p.ratio, p.gain};
    for (int u = 0; u < unison; ++u) {
      // Spreads the copies evenly around the pitch: 3 copies with detune 20 get -10, 0 and +10
      // cents. A single copy is handled apart because unison - 1 would divide by zero.
      float spread = unison == 1 ? 0.0f : (float(u) / float(unison - 1) - 0.5f) * voice.detune;
      pv.detuneRatio.push_back(float(std::exp2(spread / 1200.0)));
      // Unison copies start at scattered phases so they do not sum into one loud spike.
      float phase = unison == 1 ? 0.0f : random.Uniform();
      pv.oscillators.emplace_back(voice.wave, voice.pulseWidth, phase,
                                  std::uint32_t(random.Next() * 1e9f) + 7u);
    }
    // The slowest partial sets the note's length, so no release is cut short.
    length_ = std::max(length_, pv.envelope.LengthSamples());
    state_->parts.push_back(std::move(pv));
  }
  state_->noise = NoiseSource(seed + 0x51ED27u);
  useFm_ = voice.fm.index > 0.0f || voice.fm.indexEnd > 0.0f;
  // With keyTrack 1 a note at 523.26 Hz doubles the cutoff; with 0.5 it multiplies it by about
  // 1.41.
  keyFactor_ =
      voice.filter.keyTrack > 0.0f ? float(std::pow(frequency / 261.63f, voice.filter.keyTrack)) : 1.0f;
  // Undoes the level change of tanh at full scale, so an input of 1 still comes out as 1 whatever
  // the drive.
  driveNorm_ = voice.drive > 0.0f ? 1.0f / std::tanh(voice.drive) : 1.0f;
  pitch_ = frequency;
  fmIndex_ = voice.fm.index;
}

// Defaulted here rather than in the header because unique_ptr can only delete State where its
// definition is complete.
NoteVoice::~NoteVoice() = default;
NoteVoice::NoteVoice(NoteVoice&&) noexcept = default;

std::int64_t NoteVoice::Render(float* out, std::int64_t count) {
  const VoiceSettings& voice = voice_;
  const float inv2Pi = 1.0f / (2.0f * kPi);
  // A negative count renders nothing, and a finished note returns 0.
  const std::int64_t end = std::min(length_, position_ + std::max<std::int64_t>(0, count));
  State& st = *state_;
  for (std::int64_t i = position_; i < end; ++i) {
    // Counts from the note's start, not the block's, so cutting the note differently does not move
    // the updates. A call starting between updates reuses the pitch_, fmIndex_ and tremolo_ kept
    // in members.
    if (i % kControlBlock == 0) {
      const float t = float(i) / sampleRate_;
      float semis = voice.sweepTime > 0.0f ? voice.sweepFrom + (voice.sweepTo - voice.sweepFrom) *
                                                                   std::min(1.0f, t / voice.sweepTime)
                                           : voice.sweepFrom;
      if (voice.vibrato.depth > 0.0f && t > voice.vibrato.delay) {
        // The wobble grows over a quarter second: with a delay of 0.5 s it has half its depth at
        // 0.625 s.
        float fade = std::min(1.0f, (t - voice.vibrato.delay) / 0.25f);
        semis += voice.vibrato.depth * fade * SineTurns(voice.vibrato.rate * t);
      }
      pitch_ = semis != 0.0f ? frequency_ * float(std::exp2(semis / 12.0f)) : frequency_;
      if (voice.filter.type != FilterType::None) {
        float cutoff = Glide(voice.filter.cutoff, voice.filter.cutoffEnd, voice.filter.time, t) * keyFactor_;
        st.filter.Set(cutoff, voice.filter.q, sampleRate_);
      }
      if (useFm_) {
        float k = voice.fm.time > 0.0f ? std::min(1.0f, t / voice.fm.time) : 1.0f;
        fmIndex_ = voice.fm.index + (voice.fm.indexEnd - voice.fm.index) * k;
      }
      if (voice.tremolo.depth > 0.0f)
        tremolo_ = 1.0f - voice.tremolo.depth * 0.5f * (1.0f + SineTurns(voice.tremolo.rate * t - 0.25f));
    }
    // Dividing by 2 pi turns the index from radians into cycles. One modulator serves all partials
    // and follows pitch_, so sweep and vibrato bend it too.
    float phaseOffset =
        useFm_ ? fmIndex_ * inv2Pi * st.modulator.Next(pitch_ * voice.fm.ratio, sampleRate_) : 0.0f;
    // Drawn once per sample and shared, so the partials' noise adds up in step, each shaped by its
    // own gain and envelope.
    const float noiseSample = voice.noise > 0.0f ? st.noise.Next() * voice.noise : 0.0f;
    float sample = 0.0f;
    for (auto& pv : st.parts) {
      float env = pv.envelope.Next();
      float s = 0.0f;
      for (std::size_t u = 0; u < pv.oscillators.size(); ++u)
        s += pv.oscillators[u].Next(pitch_ * pv.ratio * pv.detuneRatio[u], sampleRate_, phaseOffset);
      sample += (s * unisonGain_ * (1.0f - voice.noise) + noiseSample) * pv.gain * env;
    }
    // The filter comes before the drive, so overtones added by the saturation are not filtered.
    // Tremolo and velocity come after both and change only loudness, not the amount of distortion.
    sample = st.filter.Process(sample, voice.filter.type);
    if (voice.drive > 0.0f) sample = std::tanh(sample * voice.drive) * driveNorm_;
    out[i - position_] = sample * tremolo_ * velocity_ * voice.gain;
  }
  const std::int64_t made = end - position_;
  position_ = end;
  return made;
}

void RenderNote(const VoiceSettings& voice, float frequency, float gate, float velocity, float sampleRate,
                std::uint32_t seed, std::vector<float>& out) {
  NoteVoice note(voice, frequency, gate, velocity, sampleRate, seed);
  out.assign(std::size_t(note.Length()), 0.0f);
  note.Render(out.data(), note.Length());
}

void AddPanned(const std::vector<float>& note, float gain, float pan, std::int64_t startFrame,
               std::vector<float>& mix) {
  // Maps pan -1..1 to an angle of 0..pi/2. At the centre both sides are 0.707 * 1.414 = 1 times
  // the gain; at either end one side gets 1.414 times and the other about 0.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
  const float left = std::cos(angle) * gain * std::sqrt(2.0f);
  const float right = std::sin(angle) * gain * std::sqrt(2.0f);
  const std::int64_t frames = std::int64_t(mix.size() / 2);
  for (std::size_t i = 0; i < note.size(); ++i) {
    std::int64_t f = startFrame + std::int64_t(i);
    // A note starting before the mix loses only its early samples; the rest still land at their
    // proper frames.
    if (f < 0) continue;
    if (f >= frames) break;
    mix[std::size_t(f) * 2] += note[i] * left;
    mix[std::size_t(f) * 2 + 1] += note[i] * right;
  }
}

}  // namespace velvoria::engine::synth
