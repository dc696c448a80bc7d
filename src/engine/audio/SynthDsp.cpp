/*
 * Generates and shapes sound one sample at a time. An oscillator advances its own phase on each
 * call, an envelope counts samples through its stages, and the filter and reverb carry their past
 * output forward as state, so samples must be requested in order and each voice needs its own
 * objects. Times in seconds become whole sample counts in the envelope's constructor. The filter
 * takes its coefficients from Set, which has to come before the first Process.
 */
#include "engine/audio/SynthDsp.h"

#include <algorithm>
#include <cmath>

namespace velvoria::engine::synth {

namespace {

constexpr int kSineTableSize = 4096;

// The table is built on first use. Its extra last entry lets interpolation read t[i + 1] even from
// the final interval.
const std::array<float, kSineTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i) t[i] = float(std::sin(2.0 * double(kPi) * i / kSineTableSize));
    return t;
  }();
  return table;
}

// The polyBLEP correction for a step at phase 0 of an oscillator advancing dt per sample.
float PolyBlep(float t, float dt) {
  // The correction covers one sample either side of the step. With dt at 0 neither branch is
  // taken, so nothing divides by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

std::int64_t Samples(float seconds, float sampleRate) {
  return std::max<std::int64_t>(0, std::llround(double(seconds) * sampleRate));
}

}  // namespace

float SineTurns(float phase) {
  phase -= std::floor(phase);
  float x = phase * kSineTableSize;
  // A tiny negative phase can round to exactly 1 after the wrap. The limit then gives i = 4095 and
  // f = 1, which reads the last entry rather than running past the table.
  int i = std::min(int(x), kSineTableSize - 1);
  float f = x - float(i);
  const auto& t = SineTable();
  return t[i] + (t[i + 1] - t[i]) * f;
}

float Oscillator::Next(float frequency, float sampleRate, float phaseOffset) {
  float dt = std::clamp(frequency / sampleRate, 0.0f, 0.5f);
  float p = phase_ + phaseOffset;
  p -= std::floor(p);
  float out = 0.0f;
  switch (wave_) {
    case Waveform::Sine:
      out = SineTurns(p);
      break;
    case Waveform::Triangle:
      out = 1.0f - 4.0f * std::fabs(p - 0.5f);
      break;
    case Waveform::Saw:
      out = 2.0f * p - 1.0f - PolyBlep(p, dt);
      break;
    case Waveform::Square: {
      out = p < pulseWidth_ ? 1.0f : -1.0f;
      // q is the phase measured from the falling edge: with a pulse width of 0.25, p = 0.25 gives
      // q = 0, so the second correction lands on that edge.
      float q = p + 1.0f - pulseWidth_;
      q -= std::floor(q);
      out += PolyBlep(p, dt) - PolyBlep(q, dt);
      break;
    }
    case Waveform::Noise:
      out = noise_.Next();
      break;
  }
  // Only the plain step is accumulated; phaseOffset is left out, so modulation never shifts the
  // pitch permanently.
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return out;
}

void Envelope::Segment::Begin(float a, float b, std::int64_t n, float c) {
  from = a;
  to = b;
  // A nearly flat curve would bring gEnd close to 1 and the divisor 1 - gEnd in Next close to 0,
  // so it is drawn as a line.
  straight = c < 0.01f || n <= 1;
  if (n <= 0) {
    from = b;
    step = 0.0f;
    linear = b;
    straight = true;
    return;
  }
  if (straight) {
    linear = a;
    step = (b - a) / float(n);
    return;
  }
  g = 1.0f;
  coef = float(std::exp(-double(c) / double(n)));
  gEnd = float(std::exp(-double(c)));
}

float Envelope::Segment::Next() {
  if (straight) {
    float v = linear;
    linear += step;
    return v;
  }
  // Rescaling g makes the segment start at `from` and arrive at `to` after n samples, which a bare
  // exponential would only approach. Falling from 1 to 0 with curve 4, it is already near 0.12
  // halfway.
  float v = to + (from - to) * (g - gEnd) / (1.0f - gEnd);
  g *= coef;
  return v;
}

Envelope::Envelope(const AdsrShape& shape, float gate, float sampleRate) : shape_(shape) {
  // Even a "zero" attack takes a millisecond: an instant jump to full level is a click.
  attackEnd_ = std::max<std::int64_t>(Samples(shape.attack, sampleRate), Samples(0.001f, sampleRate));
  holdEnd_ = attackEnd_ + Samples(shape.hold, sampleRate);
  decayEnd_ = holdEnd_ + Samples(shape.decay, sampleRate);
  gateEnd_ = std::max<std::int64_t>(1, Samples(gate, sampleRate));
  length_ = gateEnd_ + std::max<std::int64_t>(1, Samples(shape.release, sampleRate));
  shape_.sustain = std::clamp(shape_.sustain, 0.0f, 1.0f);
}

float Envelope::Next() {
  std::int64_t i = index_++;
  if (i >= length_) return 0.0f;
  // Release starts from the last level produced, whatever stage was running. If the gate ends
  // after 100 samples of a 400-sample attack, it falls from 99/400, about 0.25, without a jump.
  if (i == gateEnd_) {
    segment_.Begin(level_, 0.0f, length_ - gateEnd_, shape_.curve);
    stage_ = 4;
  }
  return LevelAt(i);
}

// Stages fall through within one call, so a hold or decay of zero length uses up no sample.
float Envelope::LevelAt(std::int64_t i) {
  switch (stage_) {
    case 0:
      if (i < attackEnd_) {
        level_ = float(i) / float(attackEnd_);
        break;
      }
      stage_ = 1;
      [[fallthrough]];
    case 1:
      if (i < holdEnd_) {
        level_ = 1.0f;
        break;
      }
      stage_ = 2;
      segment_.Begin(1.0f, shape_.sustain, decayEnd_ - holdEnd_, shape_.curve);
      [[fallthrough]];
    case 2:
      if (i < decayEnd_) {
        level_ = segment_.Next();
        break;
      }
      stage_ = 3;
      [[fallthrough]];
    case 3:
      level_ = shape_.sustain;
      break;
    default:
      level_ = std::max(0.0f, segment_.Next());
      break;
  }
  return level_;
}

void SvfFilter::Set(float cutoff, float q, float sampleRate) {
  cutoff = std::clamp(cutoff, 10.0f, sampleRate * 0.45f);
  q = std::max(q, 0.1f);
  // The comparison is with the last cutoff applied, so a slow sweep still adds up to an update:
  // after 1000 Hz, 1001 is skipped but 1003 is taken.
  if (lastCutoff_ > 0.0f && std::fabs(cutoff - lastCutoff_) < lastCutoff_ * 0.002f && q == lastQ_) return;
  lastCutoff_ = cutoff;
  lastQ_ = q;
  g_ = float(std::tan(double(kPi) * cutoff / sampleRate));
  k_ = 1.0f / q;
  a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

float SvfFilter::Process(float x, FilterType type) {
  if (type == FilterType::None) return x;
  float v3 = x - ic2_;
  float v1 = a1_ * ic1_ + a2_ * v3;
  float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  switch (type) {
    case FilterType::LowPass:
      return v2;
    case FilterType::HighPass:
      return x - k_ * v1 - v2;
    case FilterType::BandPass:
      // Scaling by k_ keeps the peak gain at 1 whatever the resonance.
      return k_ * v1;
    case FilterType::None:
      break;
  }
  return x;
}

DcBlocker::DcBlocker(float sampleRate) : r_(1.0f - 2.0f * kPi * 20.0f / sampleRate) {}

float Reverb::Comb::Process(float x, float feedback, float damp) {
  float y = buffer[index];
  // The one-pole low-pass sits inside the feedback loop, so high frequencies lose more on each
  // pass and the tail darkens as it decays.
  store = y * (1.0f - damp) + store * damp;
  buffer[index] = x + store * feedback;
  if (++index == buffer.size()) index = 0;
  return y;
}

float Reverb::AllPass::Process(float x) {
  float b = buffer[index];
  float y = b - x;
  buffer[index] = x + b * 0.5f;
  if (++index == buffer.size()) index = 0;
  return y;
}

Reverb::Reverb(float sampleRate, float size, float damp)
    : feedback_(0.70f + 0.28f * std::clamp(size, 0.0f, 1.0f)), damp_(0.4f * std::clamp(damp, 0.0f, 1.0f)) {
  static constexpr std::array<int, 6> kComb = {1116, 1188, 1277, 1356, 1422, 1491};
  static constexpr std::array<int, 3> kAllPass = {556, 441, 341};
  // Delay lengths are given for 44100 Hz and scaled to keep the same times: at 22050 Hz, 1116
  // becomes 558.
  const float scale = sampleRate / 44100.0f;
  for (int ch = 0; ch < 2; ++ch) {
    const int spread = ch == 0 ? 0 : 23;
    for (std::size_t i = 0; i < kComb.size(); ++i)
      combs_[ch][i].buffer.assign(std::size_t(float(kComb[i] + spread) * scale), 0.0f);
    for (std::size_t i = 0; i < kAllPass.size(); ++i)
      allPasses_[ch][i].buffer.assign(std::size_t(float(kAllPass[i] + spread) * scale), 0.0f);
  }
}

void Reverb::Process(float input, float& left, float& right) {
  // Six combs add up, and at the highest feedback of 0.98 each can raise a steady input 50 times,
  // hence the small input gain.
  const float in = input * 0.03f;
  float out[2];
  for (int ch = 0; ch < 2; ++ch) {
    float sum = 0.0f;
    for (auto& c : combs_[ch]) sum += c.Process(in, feedback_, damp_);
    for (auto& a : allPasses_[ch]) sum = a.Process(sum);
    out[ch] = sum;
  }
  left += out[0];
  right += out[1];
}

float NoteFrequency(float note) {
  // Twelve notes double the frequency, so 81 gives 880 Hz; fractional notes give pitches in
  // between.
  return 440.0f * float(std::exp2((double(note) - 69.0) / 12.0));
}

}  // namespace velvoria::engine::synth
