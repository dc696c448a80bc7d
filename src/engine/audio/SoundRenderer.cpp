#include "engine/audio/SoundRenderer.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "engine/audio/Mastering.h"
#include "engine/audio/WavFile.h"
#include "engine/core/PrivateFiles.h"

namespace velvoria::engine::synth {

namespace {

// How long a note is held when its recipe does not say: until its decay has run.
float DefaultGate(const VoiceSettings& v, float gate) {
  return gate >= 0.0f ? gate : std::max(0.001f, v.env.attack + v.env.hold + v.env.decay);
}

std::uint32_t HashName(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

// Seconds until a feedback echo has died to -60 dB.
float EchoTail(float delay, float feedback) {
  if (delay <= 0.0f) return 0.0f;
  if (feedback <= 0.0f) return delay;
  return std::min(6.0f, delay * std::ceil(std::log(0.001f) / std::log(feedback)));
}

void ApplyEcho(std::vector<float>& stereo, std::int64_t delayFrames, float feedback, float mix) {
  const std::int64_t frames = std::int64_t(stereo.size() / 2);
  if (delayFrames <= 0 || mix <= 0.0f) return;
  std::vector<float> wet(stereo.size(), 0.0f);
  for (std::int64_t f = delayFrames; f < frames; ++f)
    for (int ch = 0; ch < 2; ++ch) {
      std::size_t i = std::size_t(f * 2 + ch), j = std::size_t((f - delayFrames) * 2 + ch);
      wet[i] = stereo[j] + feedback * wet[j];
    }
  for (std::size_t i = 0; i < stereo.size(); ++i) stereo[i] += mix * wet[i];
}

// Runs the reverb over a mono send and adds its stereo output, scaled by `mix`, into `stereo`.
void AddReverb(const std::vector<float>& send, const ReverbSettings& settings, float sampleRate,
               std::vector<float>& stereo) {
  if (settings.mix <= 0.0f) return;
  Reverb reverb(sampleRate, settings.size, settings.damp);
  const std::size_t frames = std::min(send.size(), stereo.size() / 2);
  for (std::size_t f = 0; f < frames; ++f) {
    float l = 0.0f, r = 0.0f;
    reverb.Process(send[f], l, r);
    stereo[2 * f] += settings.mix * l;
    stereo[2 * f + 1] += settings.mix * r;
  }
}

float ReverbTail(const ReverbSettings& settings) {
  if (settings.mix <= 0.0f) return 0.0f;
  float feedback = 0.70f + 0.28f * std::clamp(settings.size, 0.0f, 1.0f);
  return std::min(10.0f, std::log(0.001f) / std::log(feedback) * 1514.0f / 44100.0f);
}

// Moves a beat position within its beat so off-beat eighths come late, as swung music plays them.
double Swing(double beat, float swing) {
  if (swing <= 0.0f) return beat;
  double whole = std::floor(beat);
  double u = beat - whole;
  double s = swing;
  u = u < 0.5 ? u * (1.0 + s) : 0.5 * (1.0 + s) + (u - 0.5) * (1.0 - s);
  return whole + u;
}

const Chord* ChordAt(const MusicSection& section, double beat) {
  for (const auto& span : section.chords)
    if (beat >= span.start - 1e-9 && beat < span.start + span.length - 1e-9) return &span.chord;
  return section.chords.empty() ? nullptr : &section.chords.back().chord;
}

// Chord tones placed in close position at or above `floor`.
std::vector<int> Voicing(const Chord& chord, int floor) {
  std::vector<int> notes;
  for (int interval : chord.intervals) {
    int pc = (chord.root + interval) % 12;
    int note = floor + ((pc - floor % 12) + 12) % 12;
    if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
  }
  std::sort(notes.begin(), notes.end());
  return notes;
}

struct NoteEvent {
  const Instrument* instrument;
  int instrumentIndex;
  double beat;   // from the start of the song
  int pitch;     // MIDI note; ignored for drums
  double beats;  // written length
  float velocity;
};

std::vector<NoteEvent> ScheduleNotes(const MusicRecipe& song) {
  std::vector<NoteEvent> events;
  std::map<std::string, int> index;
  for (const auto& [name, inst] : song.instruments) index.emplace(name, int(index.size()));
  double sectionStart = 0.0;
  for (const auto& section : song.form) {
    for (const auto& part : section.parts) {
      const Instrument& inst = song.instruments.at(part.instrument);
      const int instIndex = index.at(part.instrument);
      auto add = [&](double beat, int pitch, double beats, float velocity) {
        events.push_back(
            {&inst, instIndex, sectionStart + beat, pitch + part.transpose, beats, velocity * part.velocity});
      };
      if (part.kind == PartKind::Steps) {
        const double step = 1.0 / part.stepsPerBeat;
        const std::size_t n = part.steps.size();
        for (std::size_t i = 0; double(i) * step < section.beats - 1e-9; ++i) {
          char c = part.steps[i % n];
          if (c != '.') add(double(i) * step, 0, step, c == 'x' ? 1.0f : 0.55f);
        }
        continue;
      }
      const Sequence& seq = part.sequence;
      for (double offset = 0.0; offset < section.beats - 1e-9; offset += seq.length) {
        for (const auto& item : seq.items) {
          const double beat = offset + item.start;
          if (item.pitches.empty()) continue;
          const Chord* chord = ChordAt(section, beat);
          switch (part.kind) {
            case PartKind::Notes:
              for (int p : item.pitches) add(beat, p, item.length, item.velocity);
              break;
            case PartKind::Pattern:
              for (int degree : item.pitches) {
                int base = 12 * (part.octave + 1);
                int pitch =
                    degree == 1 ? base + chord->bass : base + chord->root + DegreeInterval(*chord, degree);
                add(beat, pitch, item.length, item.velocity);
              }
              break;
            case PartKind::Harmony:
              for (int p : Voicing(*chord, part.voicingFloor))
                add(beat, p, item.length, item.velocity * 0.8f);
              break;
            case PartKind::Steps:
              break;
          }
        }
      }
    }
    sectionStart += section.beats;
  }
  return events;
}

}  // namespace

ClipRef RenderEffect(const EffectRecipe& fx, int sampleRate) {
  const float rate = float(sampleRate);
  struct Placed {
    std::vector<float> samples;
    std::int64_t start;
    float pan;
  };
  std::vector<Placed> placed;
  std::uint32_t seed = HashName(fx.name);
  auto render = [&](const EffectLayer& layer, float frequency, float gate, float velocity, double start) {
    Placed p{{}, std::llround(start * rate), layer.voice.pan};
    RenderNote(layer.voice, frequency, gate, velocity, rate, ++seed, p.samples);
    placed.push_back(std::move(p));
  };
  for (const auto& layer : fx.layers) {
    if (layer.notes) {
      const double secondsPerBeat = 60.0 / (layer.tempo > 0.0f ? layer.tempo : fx.tempo);
      for (const auto& item : layer.notes->items)
        for (int pitch : item.pitches)
          render(layer, NoteFrequency(float(pitch + layer.transpose)),
                 float(item.length * secondsPerBeat * layer.legato), item.velocity,
                 layer.start + item.start * secondsPerBeat);
    } else {
      float f = layer.frequency * float(std::exp2(layer.transpose / 12.0));
      render(layer, f, DefaultGate(layer.voice, layer.gate), 1.0f, layer.start);
    }
  }
  std::int64_t end = 1;
  for (const auto& p : placed) end = std::max(end, p.start + std::int64_t(p.samples.size()));
  const float tail = (fx.echo.mix > 0.0f ? EchoTail(fx.echo.delay, fx.echo.feedback) : 0.0f) +
                     std::min(2.0f, ReverbTail(fx.reverb));
  const std::int64_t frames = end + std::int64_t(tail * rate);
  std::vector<float> mix(std::size_t(frames) * 2, 0.0f);
  for (const auto& p : placed) AddPanned(p.samples, 1.0f, p.pan, p.start, mix);

  ApplyEcho(mix, std::llround(fx.echo.delay * rate), fx.echo.feedback, fx.echo.mix);
  if (fx.reverb.mix > 0.0f) {
    std::vector<float> send(static_cast<std::size_t>(frames), 0.0f);
    for (std::size_t f = 0; f < send.size(); ++f) send[f] = 0.5f * (mix[2 * f] + mix[2 * f + 1]);
    AddReverb(send, fx.reverb, rate, mix);
  }
  BlockDc(mix, rate);
  TrimTail(mix, rate, -56.0f, 0.01f);
  FadeEdges(mix, rate, 0.001f, 0.008f);
  Normalize(mix, PerceivedLoudnessDb(mix, rate), fx.loudness, false);
  return std::make_shared<AudioClip>(fx.name, sampleRate, mix, false);
}

namespace {

constexpr std::int64_t kBlockFrames = 8192;

// A song's mix before its finishing, made block by block: the notes, the ping-pong delay and the
// reverb run forward in time with their state carried over, so no stage holds the whole track. The
// frames past the loop's end are folded straight onto the loop's start, which is kept in memory (the
// head, as long as the ring-out) until the end; the frames between go to `body` in order. Played in a
// loop, the track then sounds exactly as if it had always been playing.
class MusicMix {
 public:
  MusicMix(const MusicRecipe& song, float rate) : song_(song), rate_(rate) {
    const double secondsPerBeat = 60.0 / song.tempo;
    loopFrames_ = std::max<std::int64_t>(1, std::llround(song.Beats() * secondsPerBeat * rate));
    const float delaySeconds = float(song.delay.delay * secondsPerBeat);
    const float tailSeconds =
        std::max(3.0f, ReverbTail(song.reverb) + EchoTail(delaySeconds, song.delay.feedback)) + 2.0f;
    frames_ = loopFrames_ + std::int64_t(tailSeconds * rate);
    headFrames_ = std::min(loopFrames_, frames_ - loopFrames_);
    delayFrames_ = std::max<std::int64_t>(1, std::llround(delaySeconds * rate));

    NoiseSource random(song.seed * 7919u + 17u);
    // Repeated notes (same instrument, pitch and held length) share one rendering.
    std::map<std::tuple<int, int, std::int64_t>, std::size_t> index;
    for (const NoteEvent& e : ScheduleNotes(song)) {
      const Instrument& inst = *e.instrument;
      const bool drum = inst.drumFrequency > 0.0f;
      double start =
          Swing(e.beat, song.swing) * secondsPerBeat + (random.Uniform() - 0.5f) * 2.0f * inst.humanize;
      std::int64_t startFrame = std::llround(start * rate);
      if (startFrame < 0)
        startFrame += loopFrames_;  // a note pushed before the start belongs to the loop's end
      const float gate =
          drum ? DefaultGate(inst.voice, inst.drumGate) : float(e.beats * secondsPerBeat * inst.legato);
      const auto key = std::make_tuple(e.instrumentIndex, drum ? 0 : e.pitch, std::llround(gate * rate));
      auto it = index.find(key);
      if (it == index.end()) {
        // Rendered whenever it sounds (see Run); its length is its envelope's.
        Note note{&inst.voice, drum ? inst.drumFrequency : NoteFrequency(float(e.pitch)),
                  gate,        std::uint32_t(index.size() + 1),
                  0,           {}};
        note.length = NoteVoice(*note.voice, note.frequency, note.gate, 1.0f, rate, note.seed).Length();
        it = index.emplace(key, notes_.size()).first;
        notes_.push_back(std::move(note));
      }
      const float velocity = e.velocity * (1.0f + (random.Uniform() - 0.5f) * 2.0f * inst.velocityJitter);
      const float angle = (std::clamp(inst.voice.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
      placed_.push_back({it->second, startFrame, std::cos(angle) * velocity * std::sqrt(2.0f),
                         std::sin(angle) * velocity * std::sqrt(2.0f), velocity * inst.reverbSend,
                         velocity * inst.delaySend, nullptr});
    }
  }

  std::int64_t LoopFrames() const { return loopFrames_; }
  std::int64_t HeadFrames() const { return headFrames_; }

  // Mixes the whole song: frames [HeadFrames, LoopFrames) go to `body` block by block; the head, with
  // the ring-out folded onto it, is returned.
  std::vector<float> Run(const std::function<void(const float* stereo, std::int64_t frames)>& body) {
    std::vector<float> head(std::size_t(headFrames_) * 2, 0.0f);
    std::vector<float> dry, reverbSend, delaySend;
    // The delay's history: its send and its two wet sides, one delay long.
    const std::size_t d = std::size_t(delayFrames_);
    std::vector<float> sendHistory(d, 0.0f), wetLHistory(d, 0.0f), wetRHistory(d, 0.0f);
    Reverb reverb(rate_, song_.reverb.size, song_.reverb.damp);
    for (std::int64_t b0 = 0; b0 < frames_; b0 += kBlockFrames) {
      const std::int64_t n = std::min(kBlockFrames, frames_ - b0);
      dry.assign(std::size_t(n) * 2, 0.0f);
      reverbSend.assign(std::size_t(n), 0.0f);
      delaySend.assign(std::size_t(n), 0.0f);
      // Every note sounding in the block, in the order the song plays them.
      for (Placed& p : placed_) {
        Note& n0 = notes_[p.note];
        if (p.start >= b0 + n || p.start + n0.length <= b0) continue;
        const std::int64_t from = std::max(b0, p.start), to = std::min(b0 + n, p.start + n0.length);
        // A long note (a pad held for bars) plays from its own voice, a block at a time; a short one
        // from its rendering, shared by every time it sounds.
        const float* note = nullptr;
        std::int64_t offset = p.start;
        if (n0.length > kLongNoteFrames) {
          if (!p.voice)
            p.voice = std::make_unique<NoteVoice>(*n0.voice, n0.frequency, n0.gate, 1.0f, rate_, n0.seed);
          longNote_.resize(std::size_t(to - from));
          p.voice->Render(longNote_.data(), to - from);
          if (p.voice->Position() >= n0.length) p.voice.reset();
          note = longNote_.data();
          offset = from;
        } else {
          if (n0.samples.empty()) Render(n0);
          note = n0.samples.data();
        }
        for (std::int64_t f = from; f < to; ++f) {
          const float s = note[std::size_t(f - offset)];
          const std::size_t i = std::size_t(f - b0);
          dry[2 * i] += s * p.left;
          dry[2 * i + 1] += s * p.right;
        }
        for (std::int64_t f = from; f < to; ++f) {
          const float s = note[std::size_t(f - offset)];
          const std::size_t i = std::size_t(f - b0);
          reverbSend[i] += s * p.reverb;
          delaySend[i] += s * p.delay;
        }
      }
      for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t f = b0 + k;
        const std::size_t i = std::size_t(k);
        // A ping-pong echo: the first repeat on the left, the next on the right, and so on.
        if (song_.delay.mix > 0.0f) {
          const std::size_t slot = std::size_t(f % std::int64_t(d));
          float wetL = 0.0f, wetR = 0.0f;
          if (f >= delayFrames_) {
            wetL = sendHistory[slot] + song_.delay.feedback * wetRHistory[slot];
            wetR = song_.delay.feedback * wetLHistory[slot];
          }
          sendHistory[slot] = delaySend[i];
          wetLHistory[slot] = wetL;
          wetRHistory[slot] = wetR;
          dry[2 * i] += song_.delay.mix * wetL;
          dry[2 * i + 1] += song_.delay.mix * wetR;
          reverbSend[i] += 0.5f * (wetL + wetR) * 0.5f;
        }
        if (song_.reverb.mix > 0.0f) {
          float l = 0.0f, r = 0.0f;
          reverb.Process(reverbSend[i], l, r);
          dry[2 * i] += song_.reverb.mix * l;
          dry[2 * i + 1] += song_.reverb.mix * r;
        }
      }
      // Only the short notes sounding now or within a second stay rendered: a track's notes together
      // run to tens of megabytes, and a note is rendered again, the same, when it comes back.
      needed_.assign(notes_.size(), 0);
      const std::int64_t soon = b0 + n + std::int64_t(rate_);
      for (const Placed& p : placed_)
        if (p.start < soon && p.start + notes_[p.note].length > b0 + n &&
            notes_[p.note].length <= kLongNoteFrames)
          needed_[p.note] = 1;
      for (std::size_t k = 0; k < notes_.size(); ++k)
        if (!needed_[k] && !notes_[k].samples.empty()) notes_[k].samples = {};

      // Head, body or folded ring-out.
      std::int64_t k = 0;
      for (; k < n && b0 + k < headFrames_; ++k) {
        head[std::size_t(b0 + k) * 2] = dry[std::size_t(k) * 2];
        head[std::size_t(b0 + k) * 2 + 1] = dry[std::size_t(k) * 2 + 1];
      }
      const std::int64_t bodyEnd = std::min(n, loopFrames_ - b0);
      if (bodyEnd > k) body(dry.data() + std::size_t(k) * 2, bodyEnd - k);
      for (k = std::max(k, bodyEnd); k < n; ++k) {
        const std::size_t target = std::size_t((b0 + k) % loopFrames_);
        head[target * 2] += dry[std::size_t(k) * 2];
        head[target * 2 + 1] += dry[std::size_t(k) * 2 + 1];
      }
    }
    return head;
  }

 private:
  struct Note {
    const VoiceSettings* voice;
    float frequency, gate;
    std::uint32_t seed;
    std::int64_t length;
    std::vector<float> samples;  // while it sounds
  };
  struct Placed {
    std::size_t note;
    std::int64_t start;
    float left, right, reverb, delay;  // gains
    std::unique_ptr<NoteVoice> voice;  // a long note while it sounds
  };
  static constexpr std::int64_t kLongNoteFrames = 44100 / 2;
  void Render(Note& note) const {
    RenderNote(*note.voice, note.frequency, note.gate, 1.0f, rate_, note.seed, note.samples);
  }

  const MusicRecipe& song_;
  float rate_;
  std::int64_t loopFrames_ = 1, frames_ = 1, headFrames_ = 0, delayFrames_ = 1;
  std::vector<Note> notes_;
  std::vector<std::uint8_t> needed_;
  std::vector<float> longNote_;
  std::vector<Placed> placed_;
};

// The finishing of a song, from the sums of its folded mix: the mean of each channel taken out, then
// the gain to its loudness with the soft knee over the ceiling (as SubtractMean and Normalize do).
struct MusicFinish {
  float meanL = 0.0f, meanR = 0.0f;
  float gain = 1.0f;
  bool knee = false;

  float Apply(float s, float mean) const {
    s = (s - mean) * gain;
    if (!knee) return s;
    const float kneeAt = kPeakCeiling * 0.7f;
    const float room = kPeakCeiling - kneeAt;
    const float a = std::fabs(s);
    return a > kneeAt ? std::copysign(kneeAt + room * std::tanh((a - kneeAt) / room), s) : s;
  }
};

// Sums over the song's frames, taken in two passes: the means first, then the energy and the peak of
// what is left once they are taken out.
class MusicMeasure {
 public:
  void AddForMean(const float* stereo, std::int64_t frames) {
    for (std::int64_t f = 0; f < frames; ++f) {
      l_ += stereo[2 * f];
      r_ += stereo[2 * f + 1];
    }
    frames_ += frames;
  }
  void SetMeans() {
    meanL_ = float(l_ / double(std::max<std::int64_t>(1, frames_)));
    meanR_ = float(r_ / double(std::max<std::int64_t>(1, frames_)));
  }
  void AddForLevel(const float* stereo, std::int64_t frames) {
    for (std::int64_t f = 0; f < frames; ++f) {
      const float a = stereo[2 * f] - meanL_, b = stereo[2 * f + 1] - meanR_;
      square_ += double(a) * a;
      square_ += double(b) * b;
      peak_ = std::max({peak_, std::fabs(a), std::fabs(b)});
    }
  }
  MusicFinish Finish(float loudness) const {
    MusicFinish finish;
    finish.meanL = meanL_;
    finish.meanR = meanR_;
    const double meanSquare = square_ / double(std::max<std::int64_t>(1, 2 * frames_));
    const float measured = meanSquare > 0.0 ? float(10.0 * std::log10(meanSquare)) : -120.0f;
    if (measured <= -119.0f) return finish;
    finish.gain = DbToGain(loudness - measured);
    finish.knee = peak_ * finish.gain > kPeakCeiling;
    return finish;
  }

 private:
  double l_ = 0.0, r_ = 0.0, square_ = 0.0;
  std::int64_t frames_ = 0;
  float meanL_ = 0.0f, meanR_ = 0.0f, peak_ = 0.0f;
};

std::int16_t ToPcm16(float s) {
  return std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

ClipRef RenderMusic(const MusicRecipe& song, int sampleRate) {
  MusicMix mix(song, float(sampleRate));
  std::vector<float> body;
  body.reserve(std::size_t(mix.LoopFrames() - mix.HeadFrames()) * 2);
  std::vector<float> all = mix.Run([&](const float* stereo, std::int64_t frames) {
    body.insert(body.end(), stereo, stereo + frames * 2);
  });
  all.insert(all.end(), body.begin(), body.end());
  SubtractMean(all);
  Normalize(all, RmsDb(all), song.loudness, true);
  return std::make_shared<AudioClip>(song.name, sampleRate, all, true);
}

bool RenderMusicToFile(const MusicRecipe& song, const std::filesystem::path& file, int sampleRate) {
  MusicMix mix(song, float(sampleRate));
  // The body of the mix waits in a file of floats beside the result, read back twice: to measure it,
  // then to finish it into 16-bit samples.
  // Names of this process's own: two first starts at once never share a file being written.
  const std::string own = "-" + std::to_string(::getpid());
  std::filesystem::path scratch = file;
  scratch += ".mix" + own;
  File body(OpenPrivateFile(scratch, "w+b"));
  if (!body) return false;
  std::filesystem::path temporary = file;
  temporary += ".part" + own;
  std::error_code ec;
  auto fail = [&] {
    std::filesystem::remove(scratch, ec);
    std::filesystem::remove(temporary, ec);
    return false;
  };
  bool written = true;
  MusicMeasure measure;
  std::vector<float> head = mix.Run([&](const float* stereo, std::int64_t frames) {
    written = written &&
              std::fwrite(stereo, sizeof(float) * 2, std::size_t(frames), body.get()) == std::size_t(frames);
    measure.AddForMean(stereo, frames);
  });
  measure.AddForMean(head.data(), mix.HeadFrames());
  measure.SetMeans();
  measure.AddForLevel(head.data(), mix.HeadFrames());
  std::vector<float> block(std::size_t(kBlockFrames) * 2);
  auto eachBlock = [&](const std::function<void(std::int64_t)>& use) {
    std::rewind(body.get());
    for (std::int64_t left = mix.LoopFrames() - mix.HeadFrames(); left > 0;) {
      const std::int64_t n = std::min(left, kBlockFrames);
      if (std::fread(block.data(), sizeof(float) * 2, std::size_t(n), body.get()) != std::size_t(n))
        return false;
      use(n);
      left -= n;
    }
    return true;
  };
  if (!written || std::fflush(body.get()) != 0) return fail();
  if (!eachBlock([&](std::int64_t n) { measure.AddForLevel(block.data(), n); })) return fail();
  const MusicFinish finish = measure.Finish(song.loudness);

  File out(OpenPrivateFile(temporary, "wb"));
  if (!out) return fail();
  const std::vector<std::uint8_t> header = WavHeader(std::uint32_t(mix.LoopFrames()), sampleRate);
  written = std::fwrite(header.data(), 1, header.size(), out.get()) == header.size();
  std::vector<std::int16_t> pcm;
  auto put = [&](const float* stereo, std::int64_t n) {
    pcm.resize(std::size_t(n) * 2);
    for (std::int64_t f = 0; f < n; ++f) {
      pcm[std::size_t(2 * f)] = ToPcm16(finish.Apply(stereo[2 * f], finish.meanL));
      pcm[std::size_t(2 * f + 1)] = ToPcm16(finish.Apply(stereo[2 * f + 1], finish.meanR));
    }
    written = written && std::fwrite(pcm.data(), sizeof(std::int16_t), pcm.size(), out.get()) == pcm.size();
  };
  put(head.data(), mix.HeadFrames());
  if (!eachBlock([&](std::int64_t n) { put(block.data(), n); })) return fail();
  if (!written || std::fflush(out.get()) != 0) return fail();
  out.reset();
  body.reset();
  std::filesystem::remove(scratch, ec);
  std::filesystem::rename(temporary, file, ec);
  if (ec) return fail();
  return true;
}

ClipRef RenderRecipe(const SoundRecipe& recipe, int sampleRate) {
  if (const auto* fx = std::get_if<EffectRecipe>(&recipe)) return RenderEffect(*fx, sampleRate);
  return RenderMusic(std::get<MusicRecipe>(recipe), sampleRate);
}

}  // namespace velvoria::engine::synth
